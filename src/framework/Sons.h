#pragma once
// Operator sounds: the error and OK wave files of the sounds folder (setting "sons/pasta"), loaded once at the
// module's start into Qt Multimedia sound effects and played from memory; the system beep when a file is absent,
// cannot be decoded or the machine has no audio output. Each such file is named in the log (category
// "pesagem.som") when it is loaded. Never raises. UI thread only.
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcSom)

class TocadorSom
{
public:
    virtual ~TocadorSom() = default;
    // Starts playing the file; false when it cannot be played.
    virtual bool tocar(const QString& arquivo) = 0;
    virtual void bipe() = 0;
};

// Replaces the player (not owned; null restores the default one, over the loaded sound effects).
void setTocadorSom(TocadorSom* tocador);
TocadorSom& tocadorSom();

// Folder of the wave files ("Erro.wav", "ok.wav").
QString PastaSons();
// The file of that name in the sounds folder (case is not significant); empty when absent.
QString ArquivoSom(const QString& nome);

// Loads the module's sounds from the sounds folder (again, when called again: after the folder changed).
void CarregarSons();
// What became of a sound of the module ("Erro.wav", "ok.wav") since CarregarSons.
enum class EstadoSom { NaoCarregado, Ausente, Carregando, Pronto, Invalido };
EstadoSom estadoSom(const QString& nome);

void SomErro();
void SomOk();
