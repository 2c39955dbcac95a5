#pragma once
// Graphic packages for label printers: the layouts in use at a station (IN-list key 99), the package list with
// its pre-selection, the files of the chosen packages (key 1), the graphic port of PORT.INI and the sending of
// files byte for byte, each one recorded. The three GRF windows render these lists and call these operations.
// UI thread, on "Data_Base".
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class Query;

namespace PacotesGrf
{
// Key 99 for the station's order: the order's destination layout, the layouts of the materials of the boxes
// weighed on the order and the line's layout (nulls left out).
void preencheLayoutsEmUso(const QVariant& idOrdemProducao, const QVariant& idLayoutLinha);
// Q_EtiquetasMaterial: the distinct layouts (ID_LAYOUT_EXP) of the materials of the order's weighed boxes.
QString sqlEtiquetasMaterial();

// PORT.INI of the working folder.
QString arquivoPorta();
// The graphic port: the first line "[PORTA] " + port. False when there is no file or its first line is not
// that form (another section first).
bool lerPorta(QString* porta);
// Writes "[PORTA] " + port as the first line, no line end after it unless other lines follow, which stay as they
// are. False when the file cannot be written.
bool gravarPorta(const QString& porta);
} // namespace PacotesGrf

// A grid's rows: named columns, an optional check column first (SELECIONADO, toggled by the user at once).
class ListaGrf : public QAbstractTableModel
{
    Q_OBJECT
public:
    ListaGrf(QStringList campos, bool comMarca, QObject* parent = nullptr);

    // Replaces the rows with the query's; columns missing from the query stay null.
    void carregar(Query& q, bool marcado);
    void limpar();
    void defineCabecalhos(const QStringList& cabecalhos) { cabecalhos_ = cabecalhos; }

    int linhas() const { return int(linhas_.size()); }
    bool marcado(int linha) const { return linhas_[size_t(linha)].marcado; }
    void marca(int linha, bool marcado);
    QVariant valor(int linha, const QString& campo) const;
    void defineValor(int linha, const QString& campo, const QVariant& valor);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    struct Linha {
        bool marcado = false;
        QVariantList valores;
    };
    int coluna(const QString& campo) const;
    QStringList campos_, cabecalhos_;
    bool comMarca_;
    std::vector<Linha> linhas_;
};

// The package dialog's data and the file dialog's sending.
class SelecaoGrf : public QObject
{
    Q_OBJECT
public:
    explicit SelecaoGrf(QObject* parent = nullptr);

    ListaGrf* Q_Grf;     // ID_PACOTE_GRF, DESCRICAO
    ListaGrf* Q_Layout;  // ID_LAYOUT_EXP, DESCRICAO (no check)
    ListaGrf* Q_GrfItem; // NOME_ARQUIVO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, STATUS

    // Reopens the packages and the layouts in use and checks every package linked to one of those layouts.
    void abrir();
    void selecionarTodos();
    void desmarcarTodos();
    void inverterSelecao();
    // Key 1 := the checked packages; reopens the file list (every file checked). Returns its row count.
    int abrirArquivos();

    // What a sending reports while it runs: a refused port (an error box), each log line.
    struct Avisos {
        std::function<void(const QString&)> portaInvalida;
        std::function<void(const QString&)> log;
    };
    // Sends every checked file to `porta` in list order; a sent file is unchecked and recorded. Returns the number
    // of failures. Precondition: at least one file is checked (nenhumArquivoMarcado() is false).
    int enviar(const QString& porta, const Avisos& avisos);
    bool nenhumArquivoMarcado() const;
    // Leaving the package dialog: key 99 is cleared.
    void sair();
};
