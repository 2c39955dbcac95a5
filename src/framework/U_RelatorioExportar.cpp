/*
 * Builds the export dialog on top of the consult form, whose search button becomes the save
 * button. The caller sets Q_Registro or ppRelatorio before the save; B_LocalizaClick then reads
 * the path and the format and hands the matching source to the print form. The order of the combo
 * items ties the methods together: retranslateUi fills them, showEvent selects the first and
 * B_LocalizaClick takes index 1 as PDF.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "platform/Guard.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    auto* painel = new QWidget(this);
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(10, 10, 10, 10);
    lblFormato = new QLabel(painel);
    cxComboFormaExportar = new QComboBox(painel);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    lblCaminho = new QLabel(painel);
    caminho = new QLineEdit(painel);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new QToolButton(painel);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    g->addWidget(lblFormato, 0, 0);
    g->addWidget(cxComboFormaExportar, 0, 1, 1, 2);
    g->addWidget(lblCaminho, 1, 0);
    g->addWidget(caminho, 1, 1);
    g->addWidget(b_arquivo, 1, 2);
    layoutPrincipal()->addWidget(painel);
    layoutPrincipal()->addStretch(1);
    F_Print_Form5 = new TF_Print_Form5(this);
    connect(b_arquivo, &QToolButton::clicked, this, [this] { guarded([this] { b_arquivoClick(); }); });
    // Comes last because it writes to widgets created above. The qualified name shows that a
    // virtual call made in a constructor stops at this class.
    TF_RelatorioExportar::retranslateUi();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Exportar"));
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
    lblFormato->setText(tr("Formato"));
    lblCaminho->setText(tr("Caminho"));
    // clear() drops the selection, so the index is kept and put back. On the first call the combo
    // is still empty and gives -1, which becomes 0 (Excel).
    const int atual = cxComboFormaExportar->currentIndex();
    cxComboFormaExportar->clear();
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setCurrentIndex(atual < 0 ? 0 : atual);
}

void TF_RelatorioExportar::showEvent(QShowEvent* e)
{
    TF_Consult_Form5::showEvent(e);
    cxComboFormaExportar->setCurrentIndex(0);
}

// The dialog opens on the path already typed; cancelling leaves that path as it was.
void TF_RelatorioExportar::b_arquivoClick()
{
    QFileDialog dialogo(this, tr("Exportar"), caminho->text());
    dialogo.setObjectName(QStringLiteral("SaveDialog1"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        caminho->setText(dialogo.selectedFiles().first());
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    const QString arquivo = caminho->text().trimmed();
    // A path of blanks counts as empty after the trim: nothing is written, and the focus goes to
    // the field to be filled.
    if (arquivo.isEmpty()) {
        QMessageBox::information(this, windowTitle(),
                                 tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Index 1 is the second item added in retranslateUi; a new format must keep this test in step.
    // Each branch runs only when the caller has set its source.
    if (cxComboFormaExportar->currentIndex() == 1) {
        if (ppRelatorio)
            F_Print_Form5->exportar_pdf(ppRelatorio, arquivo + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(Q_Registro, arquivo);
    }
}
