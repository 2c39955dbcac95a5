#pragma once
// What the station's confirmation works on besides its controls: the order it weighs into, as the window last read
// it from the board and the grids, and what the last confirmation left behind (error flags, averages, the next
// number). SessaoEstacao owns one; the confirmation flow reads and writes it, the window renders it. UI thread.
#include "weighing/core/Peso.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The order, its line and the station's settings. The window fills it when the order or line changes and after
// each refresh of the totals and the grid; nothing here is read from widgets at the moment of a confirmation.
struct ContextoOrdem {
    // The order the station weighs into and the board's row of it.
    QVariant idOrdemProducao, idTabelaPcp, codigoEmpresa, idFamilia;
    QString descricaoFamilia, origem, operacao;
    QVariant dataAbate; // as the column reads (text on SQLite)
    // The board's production line and the day.
    QVariant idLinhaProducao, codigoAlmoxarifadoProducao, idEnderecoAlmoxarifado;
    QVariant idLocalProducao; // null unless the board uses a production place
    QDate dataProducao;
    QVariant horaInicioDia;
    // The station's session and settings.
    QString usuario, nomeTerminal;
    int utilizaRendimento = 0;
    int versaoControleEstoque = 1;
    int exigeMateriaPrimaOP = 0;
    int utilizaQuebraFrioDesossa = 0;
    Peso limitePesoMinimo, limitePesoMaximo; // the company's percentages
    bool balancaPrix = false;                // a request/answer scale
    bool tipoLeitorL = false;                // TipoLeitor "L"
    bool limpaPares = false;                 // station scale parameters without a legacy scale file
    // The totals and the grid after their last refresh.
    QVariant saldoQtdeProduto, saldoPeso, idPesagemGrade;
    // The line's label settings.
    QVariant idLayoutLinha, etiquetaAtiva, descricaoEtiqueta, localizaOpSaidProdCodbarra;
};

struct DadosPesagem {
    ContextoOrdem ordem;
    // The last weighing refused (v_erro), with a typed reader (erroUSB) or by a hook-rack label.
    bool v_erro = false;
    bool erroUSB = false;
    bool erroEtqGancheira = false;
    bool PermiteGravar = false;
    QString Mensagem;      // the refused weighing, for the log row
    int numeroCarcaca = 1; // the number the next weighing gets
    QString codigoBarrasConfirmado;
    // The product's average weight and the minimum the scale offers.
    Peso pesoMedioProduto, pesoMinimo, pesoMinimoBalanca;
    bool ordemAtualizada = false; // this station already set the order's situation "P"
};
