#pragma once
// Raw-material returns of one production order: the label read (a box the order weighed), the checks of a
// return, the unit of work that records it (new box lot and return row, one transaction), the reversal and the
// second copy's permission. The return screen is a thin window over this unit. UI thread, on "Data_Base"; the
// label of a recorded return is printed by a generator on its own thread after the commit.
#include "labels/core/U_GeraEtiquetaProducao.h"
#include "platform/Database.h"
#include "weighing/core/Peso.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace Retorno
{

// What the board and the station hand the screen.
struct Contexto {
    QVariant idOrdemProducao, idTabelaPcp, codigoProdutoOrdem;
    QVariant codigoEmpresa, codigoFabrica, tpMovEntradaRetornoDes, especieRelacionada, codigoAlmoxarifadoProducao,
        idEnderecoAlmoxarifado;
    QString nomeTerminal;
    QString portaImpressora; // the station's printer-port dialog
};

// A refusal: the text, its font size, and whether the standard message window (with the error sound) shows it.
struct Recusa {
    QString texto;
    int fonte = 16;
    bool padrao = false;
};

// The row of Q_DadosEtiqueta: the box read.
struct DadosEtiqueta {
    QVariant idLoteEntrada, sequencialProduto, tipoEmbalagem, origem, idItemRecepcaoProduto, idIdioma, idIdiomaPcp,
        idLayoutExp, idTabelaPcpProducao, codigoSif;
    QString descricao, codigoProduto, descricaoLinha;
    QDateTime dataValidade, dataProducao, dataProgramacao, dataImpressa;
    Peso pesoDesossa;
};

// One row of Q_PesagemRetorno (newest first).
struct LinhaRetorno {
    QVariant idEntradaDesossaRetorno, idLoteEntradaLido, idLoteEntradaRetorno, idLayoutExp, idIdioma, idIdiomaPcp;
    QString numeroCaixa, produto, codigoProduto;
    QDateTime dataProducao, dataValidade;
    Peso pesoRetorno;
    double pecas = 0;
};

// A search statement for the search dialog with its bound values (names without ':').
struct Pesquisa {
    QString sql;
    QVariantMap params;
};

// A typed label shorter than 16 characters whose length is not a box-number length: "R" + zeros + the text, or
// its first letter ("R" or "A") + zeros + the rest, 16 characters in all. "PA" and 16-character labels stay.
QString completarEtiqueta(Database& db, const QString& texto);

class Unidade
{
public:
    Unidade(Database& db, Contexto contexto);
    Database& db() { return db_; }
    const Contexto& contexto() const { return ctx_; }
    Contexto& contexto() { return ctx_; }

    // Product check: the description and the production order of the board's table that weighed the product;
    // none: "Produto não Localizado!".
    struct Produto {
        QString descricao;
        QVariant idOrdemProducao;
    };
    std::optional<Produto> verificarProduto(const QString& codigo);
    // The products weighed into the production orders of the board's table ("Código", "Descrição").
    Pesquisa pesquisaProdutos() const;
    // The boxes of product `codigoProduto` weighed into the current production order, with the weight already
    // returned from each ("Serial", "Data Produção", "Data Validade", "Peso", "Peso Retornado").
    Pesquisa pesquisaEtiquetas(const QString& codigoProduto) const;

    // Reads a label: the box of the order, with its order active in production control. A refusal leaves no
    // label current.
    std::optional<Recusa> lerEtiqueta(const QString& codigo);
    const std::optional<DadosEtiqueta>& etiqueta() const { return etiqueta_; }

    // Returns already recorded for the lot read.
    Peso pesoRetornado(const QVariant& idLoteEntradaLido);
    // The checks of a confirmation, in order; the first failure is returned.
    std::optional<Recusa> verificar(double tara, const QString& codBarra, const QString& produto, Peso liquido);

    // Records a return in one transaction (new lot, return row) and, after the commit, returns the label record
    // for the generator and the message line. Throws on a database error (nothing recorded).
    struct Gravado {
        QVariant idLoteEntrada, idRetorno;
        QString numeroCaixa, mensagem;
        TEtiqueta etq;
    };
    Gravado gravar(Peso liquido, double tara, double pecas, const QString& codBarra);
    // Runs between the lot insert and the return row (a test stops the process there).
    std::function<void()> aposInserirLote;

    std::vector<LinhaRetorno> retornos();

    // Second copy: the login's permission (PERMITE_IMPRESSAO_2_VIA = 1).
    bool permiteSegundaVia(const QString& usuario);
    // The label record of a second copy of the return `linha` with the dialog's lot and reason.
    TEtiqueta etiquetaSegundaVia(const LinhaRetorno& linha, const QVariant& idLoteEntrada, const QVariant& motivo);

private:
    TEtiqueta etiquetaBase(const QString& codigoProduto, const QString& numeroCaixa, const QVariant& layout,
                           const QVariant& idioma, const QVariant& idiomaPcp);
    Database& db_;
    Contexto ctx_;
    std::optional<DadosEtiqueta> etiqueta_;
};

// The reversal dialog's lookup: the returns of an order (newest first), or the one of a box number.
struct RetornoEstorno {
    QVariant idEntradaDesossaRetorno, idLoteEntradaRetorno;
    QString numeroCaixa, descricaoProduto;
    QDateTime dataProducao, dataValidade;
    double quantidade = 0;
    Peso peso, pesoRetorno;
    int expedido = 0, cancelado = 0;
};
std::vector<RetornoEstorno> retornosEstorno(Database& db, const QVariant& idOrdemProducao);
// Deletes a return and its lot after the shipped and cancelled checks; the refusal or success text (font 20).
QString estornar(Database& db, const RetornoEstorno& r, const QVariant& codigoEmpresa);

} // namespace Retorno
