/*
 * Holds the one current presenter for device messages and falls back to an object that writes the
 * texts to the log, so callers of ApresentadorAtual need no null check.
 */
#include "devices/Apresentador.h"

#include <QDebug>

namespace
{

class ApresentadorLog : public ApresentadorDispositivos
{
public:
    void caixaAdvertencia(const QString& titulo, const QString& texto) override
    {
        qWarning().noquote() << titulo << texto;
    }
    void dialogo(Tipo tipo, const QString& texto) override
    {
        if (tipo == Tipo::Erro)
            qCritical().noquote() << texto;
        else
            qWarning().noquote() << texto;
    }
};

ApresentadorLog g_log;
ApresentadorDispositivos* g_atual = nullptr;

} // namespace

void DefineApresentadorDispositivos(ApresentadorDispositivos* apresentador)
{
    // Only the pointer is kept, so a presenter must be replaced here before it is destroyed.
    g_atual = apresentador;
}

ApresentadorDispositivos& ApresentadorAtual()
{
    return g_atual ? *g_atual : g_log;
}
