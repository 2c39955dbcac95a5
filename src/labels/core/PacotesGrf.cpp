/*
 * Builds the lists behind the graphic-package windows and sends the chosen files to a printer
 * port. Selections reach the SQL through numbered keys in VALTA.CLAUSULA_IN, read as a subselect:
 * one key for the layouts in use, one for the checked packages. The keys must therefore be filled
 * before the lists are opened: preencheLayoutsEmUso() before abrir(), and abrirArquivos() before
 * enviar(). Check marks and statuses live in the memory of ListaGrf, where SelecaoGrf reads and
 * changes them, so reloading a list discards them.
 */
#include "labels/core/PacotesGrf.h"

#include "entry/core/FuncoesBanco.h"
#include "labels/core/ArquivoIni.h"
#include "labels/core/EtiquetaEstacao.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"

#include <QDir>
#include <QSet>
#include <QSqlRecord>

namespace
{

// Both keys are repeated as literals in the SQL of SelecaoGrf (CHAVE = 99 in abrir(), CHAVE = 1 in
// abrirArquivos()); a new value here has to be written there too.
constexpr int kChaveLayouts = 99;
constexpr int kChavePacotes = 1;
const QString kPrefixoPorta = QStringLiteral("[PORTA] ");

// The IN-list holds numbers: database integers arrive as 64-bit values, which it does not take.
void insereNumero(int chave, const QVariant& v)
{
    // Null is tested apart from the conversion because a typed null can convert to 0 with ok set,
    // and 0 would then enter the list as if it were an id.
    bool ok = false;
    const double numero = v.toDouble(&ok);
    if (!v.isNull() && ok)
        InsereClausulaIn(chave, numero);
}

} // namespace

namespace PacotesGrf
{

// Walks from the weighed box to its lot, product and material. All joins are inner, so a box with
// a broken link in that chain, or in the chain from order to production line, contributes no
// layout.
QString sqlEtiquetasMaterial()
{
    return QStringLiteral(
        "/*PRG #5107*/ SELECT DISTINCT M.ID_LAYOUT_EXP FROM VALTA_PEC.PESAGEM_DESOSSA PD JOIN VALTA_PCP.ORDEM_PRODUCAO "
        "O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = "
        "O.ID_TABELA_PCP JOIN VALTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO JOIN "
        "VALTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA JOIN VALTA_VEN.PRODUTO P ON "
        "P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO JOIN VALTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = "
        "P.CODIGO_MATERIAL WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND M.ID_LAYOUT_EXP IS NOT NULL");
}

// Rebuilds the key from nothing, so layouts of a previously opened order do not linger. The same
// layout may come from more than one of the three sources; that does no harm, since the readers
// test it with IN, where a repeated number changes nothing.
void preencheLayoutsEmUso(const QVariant& idOrdemProducao, const QVariant& idLayoutLinha)
{
    Database& db = Database::dataBase();
    LimpaClausulaIn(kChaveLayouts);
    // FpLayout: the order's destination layout, as the station reads it when it opens the order.
    insereNumero(kChaveLayouts, verificaDestino(db, idOrdemProducao.toDouble()).value(QStringLiteral("LAYOUT")));
    // The layouts are collected first and inserted after q.finish(), so no insert runs while this
    // query's cursor is still open.
    QVariantList materiais;
    {
        Query q(db, sqlEtiquetasMaterial());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao.toDouble());
        q.exec();
        while (q.next())
            materiais << q.value(0);
        q.finish();
    }
    for (const QVariant& layout : materiais)
        insereNumero(kChaveLayouts, layout);
    insereNumero(kChaveLayouts, idLayoutLinha);
}

QString arquivoPorta()
{
    // Resolved against the process's current directory at each call: if that directory changes,
    // lerPorta() and gravarPorta() work on another file.
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

bool lerPorta(QString* porta)
{
    const ArquivoIni ini(arquivoPorta());
    // The prefix is compared without its trailing blank, so "[PORTA]LPT1" is accepted like
    // "[PORTA] LPT1". mid(7) then drops the seven characters of "[PORTA]" and the trim drops the
    // blank, which gives "LPT1" in both cases. A longer or shorter prefix needs another offset.
    if (ini.linhas().isEmpty() || !ini.linhas().first().startsWith(kPrefixoPorta.trimmed()))
        return false;
    *porta = ini.linhas().first().mid(7).trimmed();
    // A prefix with nothing after it counts as no port: the result is false, with *porta already
    // set to empty text. When the first line does not match, *porta keeps the caller's value.
    return !porta->isEmpty();
}

bool gravarPorta(const QString& porta)
{
    ArquivoIni ini(arquivoPorta());
    QStringList linhas = ini.linhas();
    // The old first line is dropped when it is a port line and kept otherwise. Writing LPT2 turns
    // "[PORTA] LPT1", "[X]" into "[PORTA] LPT2", "[X]"; a file that starts with "[X]" gets the
    // port line in front of it.
    if (!linhas.isEmpty() && linhas.first().startsWith(kPrefixoPorta.trimmed()))
        linhas.removeFirst();
    linhas.prepend(kPrefixoPorta + porta);
    ini.defineLinhas(linhas);
    return ini.gravar();
}

} // namespace PacotesGrf

// ---------------------------------------------------------------------------------------------------------------

ListaGrf::ListaGrf(QStringList campos, bool comMarca, QObject* parent)
    : QAbstractTableModel(parent), campos_(std::move(campos)), comMarca_(comMarca)
{
}

// Gives the position among the named fields, which does not count the check column. An unknown
// name throws instead of returning -1, so a mistyped field cannot be used as an index into a row's
// values.
int ListaGrf::coluna(const QString& campo) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    throw Erro(QStringLiteral("Coluna %1 não existe na lista").arg(campo));
}

void ListaGrf::carregar(Query& q, bool marcado)
{
    beginResetModel();
    linhas_.clear();
    q.exec();
    const QSqlRecord r = q.record();
    // The position of each field in the result is worked out once, before the rows are read; -1
    // stands for a field the query does not return. Q_GrfItem's file query gives {1, 0, 2, -1}:
    // name and id are swapped against the SELECT, and STATUS is not selected. Each row still gets
    // one value per field, so valores can be indexed by coluna().
    std::vector<int> origem;
    for (const QString& c : campos_)
        origem.push_back(r.indexOf(c) >= 0 ? r.indexOf(c) : r.indexOf(c.toLower()));
    while (q.next()) {
        Linha l;
        l.marcado = marcado;
        for (const int o : origem)
            l.valores << (o >= 0 ? q.value(o) : QVariant());
        linhas_.push_back(std::move(l));
    }
    q.finish();
    endResetModel();
}

void ListaGrf::limpar()
{
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

void ListaGrf::marca(int linha, bool marcado)
{
    // The row number is not checked, so it must be within 0 and linhas() - 1. The signal names the
    // check role alone, which lets a view refresh the box without asking again for the row's
    // texts.
    linhas_[size_t(linha)].marcado = marcado;
    const QModelIndex i = index(linha, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

QVariant ListaGrf::valor(int linha, const QString& campo) const
{
    return linhas_[size_t(linha)].valores[coluna(campo)];
}

void ListaGrf::defineValor(int linha, const QString& campo, const QVariant& valor)
{
    const int c = coluna(campo);
    linhas_[size_t(linha)].valores[c] = valor;
    // With a check column, a field is shown one column further right than its position: STATUS is
    // field 3 of Q_GrfItem and view column 4.
    const QModelIndex i = index(linha, c + (comMarca_ ? 1 : 0));
    emit dataChanged(i, i);
}

int ListaGrf::rowCount(const QModelIndex& parent) const
{
    // Qt's table models have no child rows, so a valid parent has to answer 0 here and in
    // columnCount().
    return parent.isValid() ? 0 : int(linhas_.size());
}

int ListaGrf::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(campos_.size()) + (comMarca_ ? 1 : 0);
}

QVariant ListaGrf::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(linhas_.size()))
        return {};
    const Linha& l = linhas_[size_t(index.row())];
    // The check column answers the check role and nothing else, so a view draws the box without
    // text beside it.
    if (comMarca_ && index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(l.marcado ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // Numbers are written with up to 15 significant digits, so an id such as 1234567 shows in full
    // instead of as 1.23457e+06. Values that arrive as text are passed on untouched, even when
    // they look numeric: "007" keeps its zeros.
    const QVariant& v = l.valores[index.column() - (comMarca_ ? 1 : 0)];
    bool numero = false;
    const double d = v.toDouble(&numero);
    return numero && v.typeId() != QMetaType::QString ? QVariant(QString::number(d, 'g', 15)) : v;
}

bool ListaGrf::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Accepts a change of the box and refuses other edits. It goes through marca(), which emits
    // the change signal, so a click and a call from code take the same path.
    if (!comMarca_ || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListaGrf::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (comMarca_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListaGrf::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The check column becomes -1 here and gets no heading. Fields beyond the headings given to
    // defineCabecalhos() get none either, which is the state of a list before that call.
    const int c = section - (comMarca_ ? 1 : 0);
    return c >= 0 && c < cabecalhos_.size() ? QVariant(cabecalhos_[c]) : QVariant();
}

// ---------------------------------------------------------------------------------------------------------------

SelecaoGrf::SelecaoGrf(QObject* parent)
    : QObject(parent), Q_Grf(new ListaGrf({QStringLiteral("ID_PACOTE_GRF"), QStringLiteral("DESCRICAO")}, true, this)),
      Q_Layout(new ListaGrf({QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("DESCRICAO")}, false, this)),
      Q_GrfItem(new ListaGrf({QStringLiteral("NOME_ARQUIVO"), QStringLiteral("ID_ARQUIVOS_GRF"),
                              QStringLiteral("DESCRICAO_PACOTE"), QStringLiteral("STATUS")},
                             true, this))
{
}

void SelecaoGrf::abrir()
{
    // Expects key 99 to be filled already. The packages are loaded unchecked and marked at the
    // end, so marks from an earlier opening do not survive.
    Database& db = Database::dataBase();
    {
        Query q(db, QStringLiteral("SELECT ID_PACOTE_GRF, DESCRICAO FROM VALTA_PCP.PACOTE_GRF ORDER BY ID_PACOTE_GRF"));
        Q_Grf->carregar(q, false);
    }
    {
        Query q(db, QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP IN "
                                   "(SELECT NUMERO FROM VALTA.CLAUSULA_IN WHERE CHAVE = 99) ORDER BY ID_LAYOUT_EXP"));
        Q_Layout->carregar(q, false);
    }
    if (Q_Grf->linhas() == 0)
        return;
    // Every package a layout in use needs, also one that several of those layouts share.
    QSet<qlonglong> ligados;
    // The linked package ids are read once into a set; each row of the list is then a lookup in
    // memory instead of a query of its own.
    Query q(db, QStringLiteral("SELECT DISTINCT ID_PACOTE_GRF FROM VALTA_VEN.LAYOUT_EXP_GRF WHERE ID_LAYOUT_EXP IN "
                               "(SELECT NUMERO FROM VALTA.CLAUSULA_IN WHERE CHAVE = 99) ORDER BY ID_PACOTE_GRF"));
    q.exec();
    while (q.next())
        ligados.insert(q.value(0).toLongLong());
    q.finish();
    for (int i = 0; i < Q_Grf->linhas(); ++i)
        if (ligados.contains(Q_Grf->valor(i, QStringLiteral("ID_PACOTE_GRF")).toLongLong()))
            Q_Grf->marca(i, true);
}

void SelecaoGrf::selecionarTodos()
{
    for (int i = 0; i < Q_Grf->linhas(); ++i)
        Q_Grf->marca(i, true);
}

void SelecaoGrf::desmarcarTodos()
{
    for (int i = 0; i < Q_Grf->linhas(); ++i)
        Q_Grf->marca(i, false);
}

void SelecaoGrf::inverterSelecao()
{
    for (int i = 0; i < Q_Grf->linhas(); ++i)
        Q_Grf->marca(i, !Q_Grf->marcado(i));
}

int SelecaoGrf::abrirArquivos()
{
    // Without this clearing, packages checked in an earlier selection would bring their files
    // back. With nothing checked the key stays empty, the list opens without rows and the result
    // is 0.
    LimpaClausulaIn(kChavePacotes);
    for (int i = 0; i < Q_Grf->linhas(); ++i)
        if (Q_Grf->marcado(i))
            insereNumero(kChavePacotes, Q_Grf->valor(i, QStringLiteral("ID_PACOTE_GRF")));
    Query q(Database::dataBase(),
            QStringLiteral("SELECT A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO, P.DESCRICAO AS DESCRICAO_PACOTE FROM "
                           "VALTA_PCP.ARQUIVOS_GRF A JOIN VALTA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF "
                           "WHERE A.ID_PACOTE_GRF IN (SELECT NUMERO FROM VALTA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY "
                           "A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF"));
    Q_GrfItem->carregar(q, true);
    return Q_GrfItem->linhas();
}

bool SelecaoGrf::nenhumArquivoMarcado() const
{
    // An empty file list also answers true, since it has no checked row.
    for (int i = 0; i < Q_GrfItem->linhas(); ++i)
        if (Q_GrfItem->marcado(i))
            return false;
    return true;
}

// Each file has its own try block, so one failure does not stop the batch: the row gets the failed
// status, the count goes up and the loop moves on. Files that fail before or during the writing
// stay checked, so a further call tries them again and skips those already sent.
int SelecaoGrf::enviar(const QString& porta, const Avisos& avisos)
{
    Database& db = Database::dataBase();
    const QString estacao = NomeTerminal();
    const QString falhou = tr("Falhou");
    int falhas = 0;
    for (int i = 0; i < Q_GrfItem->linhas(); ++i) {
        if (!Q_GrfItem->marcado(i))
            continue;
        const QString nome = Q_GrfItem->valor(i, QStringLiteral("NOME_ARQUIVO")).toString();
        const QVariant id = Q_GrfItem->valor(i, QStringLiteral("ID_ARQUIVOS_GRF"));
        try {
            // The port is refused once per checked file: the callback shows it, and the exception
            // takes the common failure path below. Three checked files with this port give three
            // messages and the result 3.
            if (porta == QLatin1String("GENERIC")) {
                const QString m = tr("Porta inválida! (%1)").arg(porta);
                avisos.portaInvalida(m);
                throw Erro(m);
            }
            // TSPRN and PRN go to the text device; other names are turned into a device path and
            // written as UTF-8. A fresh output is made for each file and closed before the next
            // one starts.
            std::unique_ptr<SaidaTexto> saida =
                porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN")
                    ? criarDispositivoTexto()
                    : criarSaidaArquivo(PortaImpressao::dispositivo(porta), PortaImpressao::Codificacao::Utf8);
            // This failure is handled in place rather than thrown because it has a log text of its
            // own; continue keeps it from being counted a second time in the catch block.
            if (!saida || !saida->abrir()) {
                avisos.log(tr("FALHA: Acesso Negado. Arquivo %1").arg(nome));
                Q_GrfItem->defineValor(i, QStringLiteral("STATUS"), falhou);
                ++falhas;
                continue;
            }
            QString texto;
            {
                // The content is read one file at a time, just before it is sent, so the list
                // itself carries names and ids but not the file texts.
                Query q(db, QStringLiteral(
                                "SELECT ARQUIVO FROM VALTA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"));
                q.bind(QStringLiteral("ID_ARQUIVOS_GRF"), id);
                try {
                    texto = q.scalar().toString();
                } catch (...) {
                    // The output is already open when the content is read, so it is closed before
                    // the exception goes on to the outer catch.
                    saida->fechar();
                    throw;
                }
            }
            // The file's text as stored, no line end added.
            const bool escrito = saida->escrever(texto);
            // Closed before either result is examined, so a failed write does not leave the port
            // open. When both fail, the write error is the one reported.
            const bool fechado = saida->fechar();
            if (!escrito)
                throw Erro(QStringLiteral("Problemas ao enviar dados para a impressora !"));
            if (!fechado)
                throw Erro(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
            avisos.log(tr("SUCESSO: Arquivo %1 OK!").arg(nome));
            // The mark goes as soon as the text is out, before the record is inserted. If the
            // insert then fails, the file counts as a failure and its status says so, but a
            // further call does not print it twice.
            Q_GrfItem->marca(i, false);
            Q_GrfItem->defineValor(i, QStringLiteral("STATUS"), tr("Enviado com sucesso!"));
            TransactionGuard t(db);
            const double novoId = ProximoSequencial(QStringLiteral("VALTA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO"));
            Query(db, QStringLiteral("INSERT INTO VALTA_PCP.ARQUIVOS_GRF_IMPRESSAO (ID_ARQUIVOS_GRF_IMPRESSAO, "
                                     "ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO, "
                                     "USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO) VALUES (:ID, "
                                     ":ID_ARQUIVOS_GRF, :DESCRICAO_PACOTE, :NOME_ARQUIVO, :DATA_IMPRESSAO, "
                                     ":USUARIO_IMPRESSAO, :ESTACAO_TRABALHO, :PORTA_IMPRESSAO)"))
                .bind(QStringLiteral("ID"), novoId)
                .bind(QStringLiteral("ID_ARQUIVOS_GRF"), id)
                .bind(QStringLiteral("DESCRICAO_PACOTE"), Q_GrfItem->valor(i, QStringLiteral("DESCRICAO_PACOTE")))
                .bind(QStringLiteral("NOME_ARQUIVO"), nome)
                .bind(QStringLiteral("DATA_IMPRESSAO"), DataHoraServidor())
                .bind(QStringLiteral("USUARIO_IMPRESSAO"), UsuarioBanco().trimmed())
                .bind(QStringLiteral("ESTACAO_TRABALHO"), estacao)
                .bind(QStringLiteral("PORTA_IMPRESSAO"), porta)
                .exec();
            t.commit();
        } catch (const std::exception& e) {
            // Erro carries its message as a QString; other exceptions offer what(), which is
            // decoded here as UTF-8.
            const auto* erro = dynamic_cast<const Erro*>(&e);
            avisos.log(tr("FALHA: %1. Arquivo %2").arg(erro ? erro->mensagem() : QString::fromUtf8(e.what()), nome));
            Q_GrfItem->defineValor(i, QStringLiteral("STATUS"), falhou);
            ++falhas;
        }
    }
    return falhas;
}

void SelecaoGrf::sair()
{
    // Key 1 is left as it is; abrirArquivos() clears it before the next use.
    LimpaClausulaIn(kChaveLayouts);
}
