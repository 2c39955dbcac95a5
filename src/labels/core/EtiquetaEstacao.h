#pragma once
// The weighing station's labels after a confirmed weighing: the destination label (layout of the order's
// destination of slaughter) and the production line's label, both classic layouts written line by line to the
// port chosen at the station. UI thread, inside the confirmation's transaction.
#include "labels/core/ComposicaoClassica.h"

#include <QSqlRecord>
#include <functional>
#include <optional>

// Text of Q_VerificaDestino: the order's destination rules folded into one row (parameter ID_ORDEM_PRODUCAO).
QString sqlVerificaDestino();
// Runs Q_VerificaDestino for an order; the row's columns are named in upper case on both engines.
QVariantMap verificaDestino(Database& db, double idOrdemProducao);

// What the station hands over for its labels.
struct PedidoEtiquetaEstacao {
    QString porta; // the printer-port dialog's text
    double idOrdemProducao = 0;
    QVariantMap destino; // the row of Q_VerificaDestino
    // Production line of the board.
    QVariant idLayoutLinha, etiquetaAtiva, descricaoEtiqueta, localizaOpSaidProdCodbarra;
    // Destination label parameters: the slaughter record last read and the board's dates.
    QVariant lote, dataProducao, dataAbate, dia;
};

// A refused label: the station shows the text (font 15, OK only) and sets its error flags.
using RecusaEtiqueta = std::function<void(const QString& mensagem)>;

// Each returns false after a refusal; composition and output errors are thrown as Erro with the same message.
bool imprimirEtiquetaDestino(Database& db, const PedidoEtiquetaEstacao& pedido, const RecusaEtiqueta& recusa);
bool imprimirEtiquetaLinha(Database& db, const PedidoEtiquetaEstacao& pedido, const RecusaEtiqueta& recusa);
// The station's printing step after the pieces of a weighing are registered: reads the destination rules (unless
// `destinoLido` brings the row the weighing's own checks read in the same transaction; an empty row is read here), then
// the destination label when IMPRIME_ETIQUETA = 1 and the line label when the line asks for it.
void imprimirEtiquetasPesagem(Database& db, PedidoEtiquetaEstacao pedido, const RecusaEtiqueta& recusa,
                              std::optional<QVariantMap> destinoLido = std::nullopt);

// Composes a classic layout as the station does and writes its lines to the station label channel on `porta`
// (opened first, closed in every case).
void imprimirLayoutEstacao(Database& db, const QString& porta, double idLayout, const ParametrosEtiqueta& parametros);

// The last label the station wrote in this process, as its bytes left for the port (for the label preview);
// empty bytes before the first.
struct UltimaEtiquetaEstacao {
    QString porta;
    QByteArray bytes;
};
UltimaEtiquetaEstacao ultimaEtiquetaEstacao();
