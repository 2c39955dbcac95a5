/*
 * Puts the rows of a dataset on one worksheet through libxlsxwriter. The field names go on row 0;
 * a first pass over the rows then decides which columns hold dates, and a second pass picks a cell
 * type for each value and writes it. Column widths grow in one shared vector along the way and are
 * applied after the last row. The file itself is written when the workbook is closed, so the
 * normal path closes it by hand to see the result, while Livro closes it when an exception leaves
 * early.
 */
#include "framework/core/PlanilhaXlsx.h"

#include "platform/Dataset.h"
#include "platform/Dialect.h"
#include "platform/Errors.h"
#include "platform/Formato.h"

#include <QDateTime>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace
{

enum class Tipo { Texto, Numero, Inteiro, Data };

// Booleans count as whole numbers here, so true goes into the sheet as the number 1.
bool inteiro(int t)
{
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong ||
           t == QMetaType::Short || t == QMetaType::Long || t == QMetaType::Bool;
}

// Date-times as the engines hand them back: a date type, or ISO text on engines that have no date type.
QDateTime dataIso(const QVariant& v)
{
    // Anchored at both ends: "2024-03-05" and "2024-03-05 14:30:00" match, while "2024-03-05
    // 14:30" or a date inside a longer text does not.
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}:\d{2}(\.\d+)?)?$)"));
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return Dialect::toDateTime(v);
    if (v.typeId() == QMetaType::QString && iso.match(v.toString()).hasMatch())
        return Dialect::toDateTime(v);
    return {};
}

// Each format has to fit the whole trimmed text, so "05/03/2024 14:30" fails the first, is read by
// the second and gets zero seconds. An invalid result means no format fitted.
QDateTime dataTexto(const QString& s)
{
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime t = QDateTime::fromString(s.trimmed(), QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

struct Livro {
    lxw_workbook* wb;
    // The result of closing is dropped here because a destructor has no way to report it.
    ~Livro()
    {
        if (wb)
            workbook_close(wb);
    }
};

} // namespace

void GravaPlanilha(const Dataset& dados, const QString& caminho, const OpcoesPlanilha& opcoes)
{
    const QByteArray arquivo = caminho.toLocal8Bit();
    Livro livro{workbook_new(arquivo.constData())};
    if (!livro.wb)
        throw Erro(QStringLiteral("Não foi possível criar a planilha %1").arg(caminho));
    lxw_worksheet* ws = workbook_add_worksheet(livro.wb, opcoes.aba.toUtf8().constData());
    // The library returns null for a sheet name that Excel does not allow, such as one longer than
    // 31 characters or one with a slash.
    if (!ws)
        throw Erro(QStringLiteral("Não foi possível criar a planilha %1").arg(caminho));
    lxw_format* data = workbook_add_format(livro.wb);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = workbook_add_format(livro.wb);
    format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");

    // With five fields, a request of 3 writes three columns, while 0, a negative number or 9
    // writes all five.
    const int colunas = opcoes.colunas > 0 && opcoes.colunas < dados.fieldCount() ? opcoes.colunas : dados.fieldCount();
    std::vector<int> largura(size_t(colunas), 0);
    for (int c = 0; c < colunas; ++c) {
        const QString nome = dados.fieldName(c);
        worksheet_write_string(ws, 0, lxw_col_t(c), nome.toUtf8().constData(), nullptr);
        largura[size_t(c)] = int(nome.size()) + 3;
    }

    // A text column is a date column when every value in it reads as a date.
    std::vector<bool> colunaData(size_t(colunas), false);
    for (int c = 0; c < colunas; ++c) {
        const int t = dados.fieldType(c).id();
        // Deleted rows and nulls say nothing about the column. A column with no value at all
        // leaves "alguma" false, so it is a date column only if its field type says so.
        bool todas = true, alguma = false;
        for (const Dataset::Row& r : dados.rows()) {
            if (r.status == Dataset::RowStatus::Deleted || r.values[size_t(c)].isNull())
                continue;
            alguma = true;
            if (!dataIso(r.values[size_t(c)]).isValid()) {
                todas = false;
                break;
            }
        }
        colunaData[size_t(c)] = t == QMetaType::QDateTime || t == QMetaType::QDate || (alguma && todas);
    }

    lxw_row_t linha = 0;
    for (const Dataset::Row& r : dados.rows()) {
        if (r.status == Dataset::RowStatus::Deleted)
            continue;
        // Row 0 holds the names, so the count goes up before the first record is written. Deleted
        // rows are skipped before this point and leave no gap in the sheet.
        ++linha;
        for (int c = 0; c < colunas; ++c) {
            const QVariant& v = r.values[size_t(c)];
            if (v.isNull())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            QDateTime quando;
            double numero = 0;
            Tipo tipo = Tipo::Texto;
            QString texto = v.toString();
            if (colunaData[size_t(c)]) {
                quando = dataIso(v);
                // A column declared as a date may still hold a value that does not read as one;
                // that value is written as it stands, as text.
                tipo = quando.isValid() ? Tipo::Data : Tipo::Texto;
            } else if (inteiro(v.typeId())) {
                tipo = Tipo::Inteiro;
                numero = double(v.toLongLong());
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                tipo = Tipo::Numero;
                numero = v.toDouble();
            } else if (opcoes.textoConvertido) {
                bool ok = false;
                numero = LeNumero(texto.trimmed(), &ok);
                if (!ok)
                    numero = texto.trimmed().toDouble(&ok);
                if (ok) {
                    tipo = Tipo::Numero;
                } else {
                    quando = dataTexto(texto);
                    if (quando.isValid())
                        tipo = Tipo::Data;
                }
            }
            switch (tipo) {
            case Tipo::Data: {
                lxw_datetime dt{quando.date().year(), quando.date().month(),  quando.date().day(),
                                quando.time().hour(), quando.time().minute(), double(quando.time().second())};
                // Midnight counts as no time, so such a value shows the date alone.
                const bool comHora = quando.time() != QTime(0, 0);
                worksheet_write_datetime(ws, linha, col, &dt, comHora ? dataHora : data);
                // The width must follow what the cell shows and not the raw value: a date without
                // time has 10 characters and asks for a width of 15.
                texto = quando.toString(comHora ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
                break;
            }
            case Tipo::Inteiro:
            case Tipo::Numero:
                worksheet_write_number(ws, linha, col, numero, nullptr);
                break;
            case Tipo::Texto:
                worksheet_write_string(ws, linha, col, texto.toUtf8().constData(), nullptr);
                break;
            }
            largura[size_t(c)] = std::max(largura[size_t(c)], int(texto.size()) + 5);
        }
    }
    if (opcoes.larguraAjustada)
        for (int c = 0; c < colunas; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), largura[size_t(c)], nullptr);

    // The guard lets go of the workbook before the close; otherwise its destructor would close the
    // same workbook a second time, also when the error below is thrown.
    lxw_workbook* wb = livro.wb;
    livro.wb = nullptr;
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw Erro(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                       .arg(caminho, QString::fromUtf8(lxw_strerror(e))));
}
