#pragma once
// The printer-port settings files of the working folder (PORT.INI, PORTIMPRESSORA.INI) as plain INI text: values
// are read and written as they stand (no escapes, no lists), and every other line (other sections, comments, the
// graphic packages' "[PORTA] " line) is written back exactly as it was read. Text in the system code page.
#include <QString>
#include <QStringList>

class ArquivoIni
{
public:
    // Reads the file when it exists. Throws Erro for an unknown system code page.
    explicit ArquivoIni(QString caminho);

    bool existe() const { return existe_; }
    // Section and key compared without regard to case; the value trimmed; `padrao` when absent.
    QString valor(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    // Replaces the key's line in place, or adds it at the end of its section (the section at the end of the file).
    void defineValor(const QString& secao, const QString& chave, const QString& valor);

    // The lines as read (without line ends); the first one may be set on its own (the "[PORTA] " form).
    const QStringList& linhas() const { return linhas_; }
    void defineLinhas(const QStringList& linhas) { linhas_ = linhas; }

    // Writes the file: lines joined by the file's own line end (CR LF for a new file); a last line end only when
    // the file had one or lines were added. False when it cannot be written.
    bool gravar();

private:
    int secao(const QString& nome) const;
    int fimSecao(int inicio) const;

    QString caminho_;
    QStringList linhas_;
    QString quebra_ = QStringLiteral("\r\n");
    bool quebraFinal_ = false;
    bool existe_ = false;
};

// The printer port a screen of this workstation remembers in PORTIMPRESSORA.INI of the working folder (key
// PORTIMPRESSORA of the screen's section); `padrao` when none is written or the file cannot be read (logged).
QString portaImpressoraLembrada(const QString& secao, const QString& padrao);
// Remembers the screen's port there; every other line of the file stays as it was. A failure is logged.
void lembraPortaImpressora(const QString& secao, const QString& porta);
