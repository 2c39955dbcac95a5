#pragma once
// Operator sounds: the error and OK wave files from the sounds folder (setting "sons/pasta"), played by a small
// player; the system beep when a file is absent or cannot be played. Never raises.
#include <QString>

class TocadorSom
{
public:
    virtual ~TocadorSom() = default;
    // Starts playing the file; false when it cannot be played.
    virtual bool tocar(const QString& arquivo) = 0;
    virtual void bipe() = 0;
};

// Replaces the player (not owned; null restores the default one that runs "aplay" or beeps).
void setTocadorSom(TocadorSom* tocador);
TocadorSom& tocadorSom();

// Folder of the wave files ("Erro.wav", "ok.wav").
QString PastaSons();
// The file of that name in the sounds folder (case is not significant); empty when absent.
QString ArquivoSom(const QString& nome);

void SomErro();
void SomOk();
