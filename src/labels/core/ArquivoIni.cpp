/*
 * Holds an INI file as a list of raw lines and edits that list, so lines it does not understand
 * survive a rewrite. The constructor loads the lines and notes the line end in use; valor() and
 * defineValor() search the list afresh on each call, so there is no index to keep in step;
 * gravar() joins the lines again. A change stays in memory until gravar() is called. The two
 * functions at the end build a short-lived ArquivoIni per call and turn an Erro into a log entry.
 */
#include "labels/core/ArquivoIni.h"

#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace
{

// "[name]" alone on its line (blanks around allowed); anything after the bracket makes it a foreign line.
bool cabecalho(const QString& linha, QString* nome = nullptr)
{
    const QString t = linha.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (nome)
        *nome = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

ArquivoIni::ArquivoIni(QString caminho) : caminho_(std::move(caminho))
{
    QFile f(caminho_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    existe_ = true;
    const QByteArray dados = f.readAll();
    // One CR LF anywhere selects CR LF; a file without any line break keeps that default too.
    if (!dados.contains("\r\n") && dados.contains('\n'))
        quebra_ = QStringLiteral("\n");
    QString texto = PortaImpressao::decodificar(dados, PortaImpressao::Codificacao::Sistema);
    // The closing line end comes off before the split, as "a\nb\n" would otherwise yield a third,
    // empty line; the flag lets gravar() put it back.
    quebraFinal_ = texto.endsWith(u'\n');
    if (quebraFinal_)
        texto.chop(1);
    // An empty file must give no lines, while split() would return one empty string. A file
    // holding a single line end passes on and gives one empty line.
    if (texto.isEmpty() && !quebraFinal_)
        return;
    for (QString l : texto.split(u'\n')) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        linhas_ << l;
    }
}

int ArquivoIni::secao(const QString& nome) const
{
    QString n;
    // The first of several sections with the same name wins.
    for (int i = 0; i < linhas_.size(); ++i)
        if (cabecalho(linhas_[i], &n) && n.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ArquivoIni::fimSecao(int inicio) const
{
    // The result is one past the section: the next header's index, or the number of lines for the
    // last section.
    int i = inicio + 1;
    while (i < linhas_.size() && !cabecalho(linhas_[i]))
        ++i;
    return i;
}

QString ArquivoIni::valor(const QString& secaoNome, const QString& chave, const QString& padrao) const
{
    const int s = secao(secaoNome);
    if (s < 0)
        return padrao;
    for (int i = s + 1; i < fimSecao(s); ++i) {
        const int igual = linhas_[i].indexOf(u'=');
        // Position 0 would be an empty key and -1 a line without "=". The first "=" divides, so
        // "A=b=c" gives "b=c".
        if (igual > 0 && linhas_[i].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linhas_[i].mid(igual + 1).trimmed();
    }
    return padrao;
}

void ArquivoIni::defineValor(const QString& secaoNome, const QString& chave, const QString& valor)
{
    const QString linha = chave + u'=' + valor;
    const int s = secao(secaoNome);
    if (s < 0) {
        linhas_ << u'[' + secaoNome + u']' << linha;
        quebraFinal_ = true;
        return;
    }
    const int fim = fimSecao(s);
    // Last line of the section with something on it, so a new key lands before the blank lines
    // that separate sections. For "[A]", "X=1", "", "[B]" it ends as 1 and the key goes in at 2,
    // above the blank line.
    int ultima = s;
    for (int i = s + 1; i < fim; ++i) {
        const int igual = linhas_[i].indexOf(u'=');
        if (igual > 0 && linhas_[i].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            linhas_[i] = linha;
            return;
        }
        if (!linhas_[i].trimmed().isEmpty())
            ultima = i;
    }
    linhas_.insert(ultima + 1, linha);
    if (ultima + 1 == linhas_.size() - 1)
        quebraFinal_ = true;
}

bool ArquivoIni::gravar()
{
    QString texto = linhas_.join(quebra_);
    if (quebraFinal_ && !linhas_.isEmpty())
        texto += quebra_;
    const QByteArray dados = PortaImpressao::codificar(texto, PortaImpressao::Codificacao::Sistema);
    QSaveFile f(caminho_);
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed
    // write leaves the old file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        return false;
    existe_ = true;
    return true;
}

namespace
{
const char* const kPortaImpressora = "PORTIMPRESSORA.INI";
} // namespace

QString portaImpressoraLembrada(const QString& secao, const QString& padrao)
{
    try {
        return ArquivoIni(QDir::current().filePath(QLatin1String(kPortaImpressora)))
            .valor(secao, QStringLiteral("PORTIMPRESSORA"), padrao);
    } catch (const Erro& e) {
        // The labels report the code page when they print.
        qWarning().noquote() << kPortaImpressora << e.mensagem();
        return padrao;
    }
}

void lembraPortaImpressora(const QString& secao, const QString& porta)
{
    try {
        // The file is read again just before the change, so the ports other screens have stored
        // are carried over.
        ArquivoIni ini(QDir::current().filePath(QLatin1String(kPortaImpressora)));
        ini.defineValor(secao, QStringLiteral("PORTIMPRESSORA"), porta);
        if (!ini.gravar())
            qWarning().noquote() << kPortaImpressora << "could not be written in" << QDir::currentPath();
    } catch (const Erro& e) {
        qWarning().noquote() << kPortaImpressora << e.mensagem();
    }
}
