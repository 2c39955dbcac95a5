#pragma once
// The queries behind a label read at the station: where the box number sits inside a code (barcode parameters),
// the stock box (Q_LoteEntrada), the slaughter record behind a box or carcass (Q_RegistroAbate), hooks, quarters,
// the reception type and the earlier deboning weighing of a box. A code is outside input: it is only ever bound
// as a value, and a code that cannot be a box number is not looked up at all. UI thread; reads only.
#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace LeituraEtiqueta
{

struct ItemParametroCodigoBarras {
    QString colunaRelacionada;
    qlonglong posicao = 0;
    qlonglong qtdDigitos = 0;
};

// LocalizaParametros: the items of the barcode parameters for codes of length `campoChave`, only those of
// `colunaRelacionada` unless it is empty.
std::vector<ItemParametroCodigoBarras> LocalizaParametros(Database& db, const QString& colunaRelacionada,
                                                          qlonglong campoChave);

// Where the box number sits in codes of one length: position, number of characters (the factory code's digits
// added when the company prints it inside the box number).
struct CorteNumeroCaixa {
    qlonglong posicao = 0;
    qlonglong digitos = 0;
    bool parametrizado = false; // a NUMERO_CAIXA item exists for that length
};
CorteNumeroCaixa corteNumeroCaixa(Database& db, const QVariant& codigoEmpresa, qlonglong comprimento);
// The box number of a trimmed code; empty when the code cannot supply it (no parameters for its length, too
// short).
std::optional<QString> numeroCaixa(Database& db, const QVariant& codigoEmpresa, const QString& codigo);

// Q_LoteEntrada: the newest box of that number in a store of the company that is neither cancelled nor shipped
// nor in a sales order; empty when there is none. Columns in upper case (see the .cpp).
QVariantMap loteEntrada(Database& db, const QVariant& codigoEmpresa, const QString& numeroCaixa);
// Q_RegistroAbate: the slaughter record of a carcass weighing or of the quarter of a box (`banda` a letter; null
// counts as "A"), with LOTE_ETIQUETA, DIA, IDADE_MINIMA, IDADE_MAXIMA, NUMERO_LOTE, SEQUENCIA and
// ID_DESTINO_PROCEDENCIA; empty when none.
QVariantMap registroAbate(Database& db, const QVariant& idLoteEntrada, const QString& banda,
                          const QVariant& idCarcacaPesagem);

// semQuarteio: no quarter with a slaughter record belongs to a box of that number.
bool semQuarteio(Database& db, const QString& numeroCaixa);
// The reception type of the box's tracked item (empty when it has none).
QString tipoRecepcao(Database& db, qlonglong idLoteEntrada);
// Q_VerificaPesagem: the box was already weighed in deboning.
bool pesadaNaDesossa(Database& db, qlonglong idLoteEntrada);
// Q_VerificaEtqGancheira: the hook a box of that number hangs on (null when none).
QVariant gancheiraDaCaixa(Database& db, const QString& numeroCaixa);
// The automatic-quarter rule of a product (only when the configuration makes stock at slaughter): null when the
// product is unknown, else its QUARTEIO_AUTOMATICO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO.
QVariantMap quarteioAutomatico(Database& db, const QString& codigoProduto);

} // namespace LeituraEtiqueta

// A query's current row with upper-case column names.
class Query;
QVariantMap linhaAtual(const Query& q);
// A record id bound as BIGINT, or a typed NULL when there is none (null; 0 for the station's id fields).
QVariant idOuNulo(const QVariant& v);
QVariant idOuNulo(qlonglong v);
// A date or timestamp column as the messages show it ("dd/MM/yyyy"); empty when null.
QString dataCurta(const QVariant& v);
