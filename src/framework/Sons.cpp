/*
 * Plays the operator's error and OK sounds from preloaded effects and falls back to the system
 * beep. SomErro and SomOk both go through toca, which reloads the table when it is empty or when
 * the configured folder differs from the one last loaded, then asks the current player to start
 * the file. CarregarSons fills that table, and both the default player and estadoSom read it.
 * Loading ends through signals and a timer, so the default player refuses an effect that is not
 * Ready yet and the beep is heard instead.
 */
#include "framework/Sons.h"

#include "platform/Settings.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <map>

Q_LOGGING_CATEGORY(lcSom, "pesagem.som")

namespace
{

const QString kErro = QStringLiteral("Erro.wav");
const QString kOk = QStringLiteral("ok.wav");
constexpr int kEsperaCarga = 3000; // ms for a wave file to be decoded

// The loaded effects, by the module's sound name. They are owned by the application object, so they go with it.
struct Som {
    QString arquivo;
    QPointer<QSoundEffect> efeito;
    bool invalido = false;
};
// Built at first use, so it does not depend on the initialisation order of other static objects.
std::map<QString, Som>& sons()
{
    static std::map<QString, Som> s;
    return s;
}
// Folder of the last load; toca compares it with PastaSons(), so a changed setting takes effect at
// the next sound.
QString pastaCarregada;

class TocadorPadrao : public TocadorSom
{
public:
    bool tocar(const QString& arquivo) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return false;
        for (auto& [nome, som] : sons()) {
            // The match is on the full stored path, so a file that was not loaded is refused even
            // if it exists. The effect belongs to the application object and can go before the
            // table does, hence the pointer test.
            if (som.arquivo == arquivo && !som.invalido && som.efeito && som.efeito->status() == QSoundEffect::Ready) {
                som.efeito->play();
                return true;
            }
        }
        return false;
    }
    void bipe() override { QApplication::beep(); }
};

TocadorPadrao padrao;
TocadorSom* atual = nullptr;

void toca(const QString& nome)
{
    try {
        if (sons().empty() || pastaCarregada != PastaSons())
            CarregarSons();
        const auto it = sons().find(nome);
        const QString arquivo = it == sons().end() ? QString() : it->second.arquivo;
        // An absent file still has a table entry, but with an empty path: the player is not asked
        // at all and the beep follows.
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
    // Comparing the names here finds "ERRO.WAV" for "Erro.wav" on a case-sensitive file system
    // too, and returns the spelling on disk.
    for (const QString& f : pasta.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(f);
    return {};
}

void CarregarSons()
{
    // Clearing the table alone would leave the old effects alive under the application object.
    // Deleting them also ends their connections and pending timers.
    for (auto& [nome, som] : sons())
        delete som.efeito.data();
    sons().clear();
    pastaCarregada = PastaSons();
    for (const QString& nome : {kErro, kOk}) {
        // The entry is made before the file is looked for, so that estadoSom can tell Ausente from
        // NaoCarregado.
        Som& som = sons()[nome];
        som.arquivo = ArquivoSom(nome);
        if (som.arquivo.isEmpty()) {
            qCWarning(lcSom).noquote() << "sound file missing, the system beep plays instead:"
                                       << QDir(PastaSons()).filePath(nome);
            continue;
        }
        // Without an application object there is nothing to play on: the beep stands in.
        if (!QCoreApplication::instance())
            continue;
        auto* efeito = new QSoundEffect(QCoreApplication::instance());
        som.efeito = efeito;
        const auto invalido = [efeito, nome] {
            // Looked up again by name because the table may have been rebuilt since. The last test
            // keeps the warning to one when both the error signal and the timer report the same
            // effect.
            auto it = sons().find(nome);
            if (it == sons().end() || it->second.efeito != efeito || it->second.invalido)
                return;
            it->second.invalido = true;
            qCWarning(lcSom).noquote() << "sound file cannot be decoded, the system beep plays instead:"
                                       << it->second.arquivo;
        };
        QObject::connect(efeito, &QSoundEffect::statusChanged, efeito, [efeito, invalido] {
            if (efeito->status() == QSoundEffect::Error)
                invalido();
        });
        // A cut-off file leaves the decoder waiting for the rest: after a while it counts as undecodable.
        QTimer::singleShot(kEsperaCarga, efeito, [efeito, invalido] {
            if (efeito->status() != QSoundEffect::Ready)
                invalido();
        });
        // Set last, so that a status change during the call already finds the connection and the
        // table entry.
        efeito->setSource(QUrl::fromLocalFile(som.arquivo));
    }
}

EstadoSom estadoSom(const QString& nome)
{
    const auto it = sons().find(nome);
    if (it == sons().end())
        return EstadoSom::NaoCarregado;
    if (it->second.arquivo.isEmpty())
        return EstadoSom::Ausente;
    // Tested before the live status: an effect that becomes Ready after the 3000 ms limit stays
    // Invalido, just as the player keeps skipping it.
    if (it->second.invalido)
        return EstadoSom::Invalido;
    if (!it->second.efeito)
        return EstadoSom::NaoCarregado;
    switch (it->second.efeito->status()) {
    case QSoundEffect::Ready:
        return EstadoSom::Pronto;
    case QSoundEffect::Error:
        return EstadoSom::Invalido;
    default:
        return EstadoSom::Carregando;
    }
}

void SomErro()
{
    toca(kErro);
}

void SomOk()
{
    toca(kOk);
}
