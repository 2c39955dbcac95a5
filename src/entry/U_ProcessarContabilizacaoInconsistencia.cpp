/*
 * Shows the recorded accounting inconsistencies in a read-only grid and prints the same rows as an
 * A4 report. The constructor builds the grid over a dataset that is not open yet and prepares the
 * company and period texts of the report header. Q_Inconsistencia_reabrir must run next, before
 * temLinhas or printing is of use. Grid and report share this one dataset: the grid takes the
 * shortened DESCRICAO column, the report the full DESCRICAO_ERRO.
 */
#include "entry/U_ProcessarContabilizacaoInconsistencia.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/DatasetModel.h"
#include "platform/Guard.h"
#include "platform/Query.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(new Dataset(this))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 500);
    B_Imprime = criaBotao(QStringLiteral("B_Imprime"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The order of the columns must match the list of titles in retranslateUi, which sets the
    // captions by position.
    model_ = new DatasetModel(Q_Inconsistencia,
                              {{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), {}},
                               {QStringLiteral("DATA"), tr("Data"),
                                [](const QVariant& v) { return FormataData(Dialect::toDateTime(v).date()); }},
                               {QStringLiteral("CHAVE"), tr("Chave"), {}},
                               {QStringLiteral("ESPECIE"), tr("Espécie"), {}},
                               {QStringLiteral("DOCUMENTO"), tr("Documento"), {}},
                               {QStringLiteral("DESCRICAO"), tr("Descrição"), {}}},
                              this);
    grid->setModel(model_);
    grid->horizontalHeader()->setStretchLastSection(true);
    rodape = new QLabel(this);
    layoutPrincipal()->addWidget(grid, 1);
    layoutPrincipal()->addWidget(rodape);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { guarded([this] { B_ImprimeClick(); }); });
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();
    FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    // model_ and rodape start out null and are tested here. B_Imprime is used without a test, so
    // the button has to exist before the first call.
    if (model_) {
        const QStringList titulos{tr("Empresa"), tr("Data"),      tr("Chave"),
                                  tr("Espécie"), tr("Documento"), tr("Descrição")};
        for (int i = 0; i < titulos.size(); ++i)
            model_->setCaption(i, titulos[i]);
    }
    // Before the dataset is open there is no total to show; Q_Inconsistencia_reabrir writes the
    // first one.
    if (rodape && Q_Inconsistencia->isOpen())
        rodape->setText(tr("Total: %1").arg(Q_Inconsistencia->recordCount()));
}

// Both texts feed only the report header. The period is the server's current day at both ends, not
// a range taken from the rows.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = FormataData(DataHoraServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::Q_Inconsistencia_reabrir()
{
    Query q;
    // Selects the whole row and a copy of the description cut to 250 characters, so the grid stays
    // compact while the report can still read the full text.
    q.sql(QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao from "
                         "valta_fis.inconsistencia_contabilizacao i order by i.data, i.especie"));
    Q_Inconsistencia->open(q);
    rodape->setText(tr("Total: %1").arg(Q_Inconsistencia->recordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        imprimirRelatorio(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::imprimirRelatorio(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The layout is settled before the painter starts, because the drawing area below is computed
    // from it.
    printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter);
    QPainter p(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Painter coordinates start at the corner of the printable area, not of the paper, so only the
    // width and height of the page rectangle are kept.
    const QRect area(0, 0, page.width(), page.height());
    // Pixels per millimetre: at 1200 dpi this is about 47.24, and int(8 * mm) gives 377 pixels.
    const double mm = printer.resolution() / 25.4;
    QFont normal(QStringLiteral("DejaVu Sans"), 8);
    QFont titulo(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    // Left edges of the six columns. The last has no fixed width: it runs from 115 mm to the right
    // margin, about 82 mm on A4.
    const int cols[] = {0, int(18 * mm), int(40 * mm), int(70 * mm), int(88 * mm), int(115 * mm)};
    const QString titulos[] = {tr("Empresa"), tr("Data"), tr("Chave"), tr("Espécie"), tr("Documento"), tr("Descrição")};
    int pagina = 0;
    int y = 0;
    const QString emissao = QLocale(QLocale::Portuguese, QLocale::Brazil)
                                .toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
    // Starts a page and leaves y about 20 mm down (9 + 6 + 4 + 1), where the first row goes. It
    // also switches back to the normal font, which the rows and the page foot rely on.
    auto cabecalho = [&] {
        ++pagina;
        y = 0;
        p.setFont(titulo);
        p.drawText(QRect(0, y, area.width(), int(8 * mm)), Qt::AlignCenter,
                   tr("Relação Inconsistências Contabilização"));
        y += int(9 * mm);
        p.setFont(normal);
        p.drawText(0, y + int(3 * mm), tr("Empresa:") + u' ' + sEmpresaContabil);
        p.drawText(area.width() / 2, y + int(3 * mm), tr("Período:") + u' ' + sPeriodoContabil);
        y += int(6 * mm);
        for (int i = 0; i < 6; ++i)
            p.drawText(cols[i], y + int(3 * mm), titulos[i]);
        y += int(4 * mm);
        p.drawLine(0, y, area.width(), y);
        y += int(1 * mm);
    };
    // Prints the current page number, so it must run before cabecalho counts the next page. Its
    // rule lies 8 mm above the bottom edge, inside the 10 mm the row loop keeps free.
    auto rodapePagina = [&] {
        const int base = area.height() - int(4 * mm);
        p.drawLine(0, base - int(4 * mm), area.width(), base - int(4 * mm));
        p.drawText(0, base, QStringLiteral("Valta - Gestão de Frigoríficos"));
        p.drawText(area.width() / 2 - int(20 * mm), base, tr("Emissão:") + u' ' + emissao);
        p.drawText(area.width() - int(20 * mm), base, tr("Pag.:") + u' ' + QString::number(pagina));
    };
    cabecalho();
    const auto& rows = Q_Inconsistencia->rows();
    // A column missing from the result gives a null value, which prints as blank text.
    auto campo = [&](const Dataset::Row& r, const char* nome) {
        const int i = Q_Inconsistencia->indexOf(QLatin1String(nome));
        return i < 0 ? QVariant() : r.values[i];
    };
    for (const auto& r : rows) {
        const QString descricao = campo(r, "DESCRICAO_ERRO").toString();
        // Measures the wrapped description first; the height of 10000 is only generous room for
        // the measurement.
        const QRect desc =
            p.boundingRect(QRect(cols[5], 0, area.width() - cols[5], 10000), Qt::TextWordWrap, descricao);
        // A row is at least 4 mm high. At 1200 dpi that is 188 pixels, so a description measuring
        // 500 pixels sets the height to 500 and y moves on by 547, gap included.
        const int altura = std::max(int(4 * mm), desc.height());
        if (y + altura > area.height() - int(10 * mm)) {
            rodapePagina();
            printer.newPage();
            cabecalho();
        }
        // Text drawn at a point is placed by its baseline, hence the 3 mm; the description is
        // drawn into a rectangle and starts at y itself.
        const int linha = y + int(3 * mm);
        p.drawText(cols[0], linha, campo(r, "CODIGO_EMPRESA").toString());
        p.drawText(cols[1], linha, FormataData(Dialect::toDateTime(campo(r, "DATA")).date()));
        p.drawText(cols[2], linha, campo(r, "CHAVE").toString());
        p.drawText(cols[3], linha, campo(r, "ESPECIE").toString());
        p.drawText(cols[4], linha, campo(r, "DOCUMENTO").toString());
        p.drawText(QRect(cols[5], y, area.width() - cols[5], altura), Qt::TextWordWrap, descricao);
        y += altura + int(1 * mm);
    }
    // The loop closes a page only when another follows, so the last one is closed here. With no
    // rows this still gives one page with header and foot.
    rodapePagina();
}
