#pragma once
// Reversal of registered weighings: the station's reversal record, the unit of work that undoes what a
// registration wrote (weighing rows, stock movements, consumed box, automatic quarter) and the look-ups that fill
// the record for the last weighing of an order, a box or carcass label, or every box of a hook rack.
// No widgets: questions and refusals go through AvisosEstorno. UI thread; statements run on the given component.
#include "platform/Database.h"
#include "weighing/core/Peso.h"
#include "weighing/core/QuadroEstacao.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The station's reversal record lives in this namespace: the label generator has a record of the same name.
namespace EstornoPesagem
{

enum TEstorno { ETIQUETA, ULTIMA_PESAGEM };
struct TTipoEstorno {
    TEstorno Estono = ETIQUETA;
};

// The station's reversal record: what a command hands to estornarEtiquetas.
struct TEtiqueta {
    TTipoEstorno tipoEstorno;
    QString CodigoBarras;
    qint32 flagProdutoComposto = 0;
    qlonglong idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    Peso peso;
    qlonglong idParametroLote = 0;
    double quantidade = 0;
    qlonglong idLinhaProducao = 0;
    qlonglong codigoAlmoxarifado = 0;
    qlonglong sequencialProduto = 0;
    qint32 flagDesossa = 0;
    qlonglong idQuarteio = 0;
    qlonglong idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    Peso pesoBruto;
    Peso taraTotal;
    bool ConfimadoEstorno = false;
};

// Empties every field but tipoEstorno and dataProducao; the reversal is no longer confirmed.
void LimparEtiqueta(TEtiqueta& etiqueta);

} // namespace EstornoPesagem

// The questions and refusals of a reversal, answered by the window (or recorded by a test).
class AvisosEstorno
{
public:
    virtual ~AvisosEstorno() = default;
    // A Yes/No question; true on Yes.
    virtual bool pergunta(const QString& texto) = 0;
    // The error sound, then the large message window at the given font size.
    virtual void recusa(const QString& texto, int fonte) = 0;
};

namespace EstornoPesagem
{

struct Contexto {
    QVariant codigoEmpresa;        // company of the board's line: where the boxes' stores belong
    QVariant empresaSessao;        // the session's company, recorded with a stock movement
    QString usuario;               // database user
    int versaoControleEstoque = 1; // the station's stock-control version
};

// A station's context: its board line's company, the session's company and user.
Contexto contextoDaEstacao(const QuadroEstacao& quadro, int versaoControleEstoque);

struct Resultado {
    bool executado = false;
    // The record's product is quartered automatically: the station takes it as its product.
    QString codigoProdutoQuarteio;
};

// Undoes one registration in one transaction (joins the caller's when one is open): restores a composite box,
// unlinks and deletes the stock movements of the weighings it owns (the record's weighing, or every weighing of
// its box read by label), restores the tare a hook-rack weighing rewrote, deletes those weighings, reverses the
// automatic quarter, and puts the box back in stock. Nothing when the record is not confirmed.
// Throws on a database error or a carcass label whose record or side is not a number; nothing is then applied.
Resultado estornarEtiquetas(Database& db, TEtiqueta etiqueta, const Contexto& contexto);

// F10 after the operator closed the weighing: asks, reads the order's last weighing (of the place, 0 for none)
// and hands one filled record per box to `estornar` (every box of its hook rack when the box is on one).
void estornaUltimaPesagem(Database& db, const QVariant& idOrdemProducao, const QVariant& idLocalProducao,
                          const Contexto& contexto, AvisosEstorno& avisos, TEtiqueta& etiqueta,
                          const std::function<void(const TEtiqueta&)>& estornar);

// The hook rack of a box (Q_VerificaEtqGancheira); null when the box is on none.
QVariant gancheiraDaCaixa(Database& db, const QString& numeroCaixa);

// One item of a barcode layout of that code length (`coluna` empty: any column).
struct ParametroCodigoBarras {
    int posicao = 0;
    int qtdDigitos = 0;
};
std::optional<ParametroCodigoBarras> LocalizaParametros(Database& db, const QString& coluna, int campoChave);

// What the reversal dialog shows for a label before the operator confirms.
struct DetalhesEstorno {
    QString produto; // code " - " description
    QString numeroLote;
    QDate data; // production date, or the hook rack's creation date
    double quantidade = 0;
    QString numeroCaixa;
    Peso pesoBruto, tara, pesoLiquido;
    QString numeroGancheira; // display number of a hook rack
};

// A label read or typed in the reversal dialog.
struct LeituraEstorno {
    enum Situacao {
        Ignorada, // no barcode layout for its length, or a box number cut short
        Recusada, // `mensagem` shown with the error sound, the text cleared
        Etiqueta, // a box or carcass label of this order: `etiqueta` filled
        Gancheira // a hook rack: `gancheira` holds its number
    };
    Situacao situacao = Ignorada;
    // Past the barcode-layout test: the text was classified (the dialog forgets a hook rack read before).
    bool classificada = false;
    QString mensagem;
    TEtiqueta etiqueta;
    QString gancheira;
    DetalhesEstorno detalhes;
};
LeituraEstorno leEtiqueta(Database& db, const QString& texto, const QVariant& idOrdemProducao,
                          const QVariant& empresaAtual);

// The dialog's OK on a hook rack: every box of the rack, each through `estornar` as its own reversal. A box not
// weighed in this order stops the loop with a refusal (the boxes before it stay reversed); false then.
bool estornaGancheira(Database& db, const QString& gancheira, const QVariant& idOrdemProducao, AvisosEstorno& avisos,
                      TEtiqueta& etiqueta, const std::function<void(const TEtiqueta&)>& estornar);

} // namespace EstornoPesagem
