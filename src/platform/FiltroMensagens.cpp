/*
 * Installs a Qt message handler that drops one exact warning text and hands other messages to the
 * handler saved in anterior.
 */
#include "platform/FiltroMensagens.h"

#include <QString>
#include <QtGlobal>

namespace
{

QtMessageHandler anterior = nullptr;

void filtro(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem)
{
    if (tipo == QtWarningMsg && mensagem == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (anterior)
        anterior(tipo, contexto, mensagem);
}

} // namespace

void filtrarAvisosDaPlataforma()
{
    // A second installation would store filtro as its own predecessor, and it would then call
    // itself endlessly.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    anterior = qInstallMessageHandler(filtro);
}
