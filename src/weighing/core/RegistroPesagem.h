#pragma once
// The registration of a confirmed weighing: one unit of work per piece (consumed box, automatic quarter, weighing
// row, composite product) inside the caller's transaction, with the numbering of weighings and boxes and the
// checks that stop the piece loop. No widgets: what stops the loop is reported back, the window shows it.
// UI thread; every statement runs on the given database component.
#include "platform/Database.h"
#include "weighing/core/Peso.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// One quarter label of a hook-rack reading (its values replace the station's for piece ID_ETIQUETA).
struct EtiquetaGancheira {
    int idEtiqueta = 0; // 1-based piece number
    QVariant idOrdemProducao;
    QVariant idQualidadeCarcaca, idTipificacaoGado, idEspecieGado;
    QVariant sequencialProduto;
    QVariant idRegistroAbate;
    QVariant banda;
    QVariant tipoPeca;
    QString codigoBarras;
    QVariant idLoteEntrada; // the box found for the label
    QVariant idCarcacaPesagem;
};

// Another company's composite-product box that was read: its values are moved out of stock with the weighing.
struct CaixaComposta {
    QVariant idLoteEntrada;
    QVariant especieMovimento, tipoMovimento, numeroCaixa, peso, idParametroLote, quantidade, idLinhaProducao,
        codigoAlmoxarifado;
};

// What the station knows when a weighing is confirmed, gathered once for all its pieces.
struct PedidoRegistro {
    // Session and station.
    QVariant codigoEmpresa;
    QString usuario;      // database user
    QString nomeTerminal; // this terminal
    // Order and line.
    QVariant idOrdemProducao;
    QVariant idTabelaPcp;
    QVariant idLinhaProducao;
    QVariant codigoAlmoxarifadoProducao;  // the line's production warehouse
    QVariant idEnderecoAlmoxarifadoLinha; // the line's address
    QVariant idLocalProducao;             // the board's place when places are in use, else null
    QString operacaoOrdem;                // TABELA_PCP.OPERACAO
    QString origemOrdem;                  // TABELA_PCP.ORIGEM
    QVariant idFamiliaOrdem;
    QDate dataProducao;         // the board's production date
    QVariant idTabelaPcpTendal; // the order of the read carcass, for quarters
    // Entry.
    QChar formaEntrada = u'B'; // B, M, L, A
    bool modoLeitor() const { return formaEntrada == u'L' || formaEntrada == u'A'; }
    QString codigoProduto;
    QVariant sequencialProduto;
    QString descricaoProduto;
    QString formaMovimentacaoProduto; // "S": moved by the output flow
    QVariant idParametroLote;         // the selected lot (yield control only)
    bool utilizaRendimento = false;
    int versaoControleEstoque = 1;
    QVariant horaInicioDia;     // company's HORA_INICIO_DIA ("HH24:MI")
    bool painelEspecie = false; // species data panel shown
    QVariant idQualidadeCarcaca, idTipificacaoGado, idEspecieGado;
    QVariant idEnderecoSelecionado; // the address selector's value (null when none chosen)
    // The label read (traceability, Leitor modes).
    QString etiquetaRastreabilidade; // text of the label field
    QVariant idLoteEntrada;          // the read box, 0/null when none
    QVariant idLoteEntradaLembrado;  // the station's remembered box id
    QVariant idRegistroAbate, banda, tipoPeca, idCarcacaPesagem, idEnderecoAlmoxarifadoEtiqueta;
    QString numeroCaixaLido; // box number of the read label (open-quarter lookup)
    bool caixaLidaSemItemPlanejamento = false;
    std::optional<CaixaComposta> composto;
    std::vector<EtiquetaGancheira> gancheira; // a hook-rack reading: one row per piece
    // Tares in force (whole grams).
    Peso taraCarretilha, taraGancheira, taraBalancim, taraTotal;
    Peso taraGancheiraProduto, taraCarretilhaProduto;
    QVariant idRecipienteIndustrial; // container panel shown and a container chosen
    Peso pesoRecipiente;
    int qtdeVara = 0;
    Peso taraTotalVara;
    // The id the confirmation took from VALTA_PEC.SQ_PESAGEM_DESOSSA for its messages: the first piece's id.
    QVariant idPesagemInicial;
    QString descricaoFamiliaOrdem; // the board order's DESC_FAMILIA
    // The station's automatic-quarter rule of the product (Q_VerificaQuarteioAutomatico, 1 = quartered
    // automatically); null: read here.
    QVariant quarteioAutomatico;
    // The destination check of a piece's box (box number, carcass, side, carcass weighing): false skips the piece
    // silently (the check shows its own message). Unset: every piece is accepted.
    std::function<bool(const QString& numeroCaixa, const QVariant& idRegistroAbate, const QString& banda,
                       const QVariant& idCarcacaPesagem)>
        validarExigenciasDestinoCaixa;
};

// Why the piece loop stopped before the last piece. The pieces registered before it stay registered (the caller
// commits them), except for `Abandona`, after which the caller rolls the whole weighing back.
struct ParadaRegistro {
    enum Tipo {
        Mensagem,    // message window, font `fonte`, OK only, error sound
        Liberacao,   // the release dialog (only Cancelar), font `fonte`
        LiberacaoF1, // F1 pressed and focus on the lot, then the release dialog
        Abandona,    // large message, then the weighing is abandoned and rolled back
    };
    Tipo tipo = Mensagem;
    QString texto;
    int fonte = 20;
    QString foco; // object name of the field to focus, or empty
};

struct ResultadoRegistro {
    std::vector<qlonglong> idsPesagem; // the weighing ids registered, in piece order
    std::optional<ParadaRegistro> parada;
    int proximoNumero = 1; // numero_carcaca after the loop
};

namespace RegistroPesagem
{
// The order's next weighing number: its highest NUMERO + 1, 1 for the first.
int proximoNumero(Database& db, const QVariant& idOrdemProducao);
// Registers the pieces (weights in order, adding up to the confirmed net) inside the caller's open transaction.
// Throws on a database error (the caller rolls back and shows it).
ResultadoRegistro registraPecas(Database& db, const PedidoRegistro& pedido, const std::vector<Peso>& pesos);
} // namespace RegistroPesagem
