#pragma once
// What a printer received on its line, and the message an operation failed with, for the label tests.
#include "devices/Pty.h"
#include "platform/Errors.h"

#include <functional>

// Everything the printer received until its line stays quiet for a moment.
inline QByteArray recebido(const Pty& pty)
{
    QByteArray tudo;
    for (QByteArray b = pty.ler(300); !b.isEmpty(); b = pty.ler(300))
        tudo += b;
    return tudo;
}

// The operator's message of the error `f` throws ("(no error)" when it throws none).
inline QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return QStringLiteral("(no error)");
}
