#include "framework/Sons.h"

#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace
{

class TocadorPadrao : public TocadorSom
{
public:
    bool tocar(const QString& arquivo) override
    {
        const QString aplay = QStandardPaths::findExecutable(QStringLiteral("aplay"));
        if (aplay.isEmpty())
            return false;
        return QProcess::startDetached(aplay, {QStringLiteral("-q"), arquivo});
    }
    void bipe() override { QApplication::beep(); }
};

TocadorPadrao padrao;
TocadorSom* atual = nullptr;

void toca(const QString& nome)
{
    try {
        const QString arquivo = ArquivoSom(nome);
        if (arquivo.isEmpty() || !tocadorSom().tocar(arquivo))
            tocadorSom().bipe();
    } catch (...) {
        // a sound never stops a message
    }
}

} // namespace

void setTocadorSom(TocadorSom* tocador)
{
    atual = tocador;
}

TocadorSom& tocadorSom()
{
    return atual ? *atual : padrao;
}

QString PastaSons()
{
    const QString configurada = Settings::value(QStringLiteral("sons/pasta")).toString();
    if (!configurada.isEmpty())
        return configurada;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("pesagem-desossa/sons"));
}

QString ArquivoSom(const QString& nome)
{
    const QDir pasta(PastaSons());
    for (const QString& f : pasta.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(f);
    return {};
}

void SomErro()
{
    toca(QStringLiteral("Erro.wav"));
}

void SomOk()
{
    toca(QStringLiteral("ok.wav"));
}
