#include "labels/U_QuarteioImpressora.h"

#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/ArquivoIni.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QGroupBox>
#include <QVBoxLayout>

namespace
{
const char* const kArquivo = "PORTIMPRESSORA.INI";
const QString kChave = QStringLiteral("PORTIMPRESSORA");
} // namespace

TF_QuarteioImpressora::TF_QuarteioImpressora(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_QuarteioImpressora"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* l = new QVBoxLayout(GroupBox1);
    cmbPortaImpressora = new QComboBox(GroupBox1);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    cmbPortaImpressora->setEditable(true);
    cmbPortaImpressora->addItems(portasImpressora());
    l->addWidget(cmbPortaImpressora);
    layoutPrincipal()->addWidget(GroupBox1);
    TF_QuarteioImpressora::retranslateUi();
}

void TF_QuarteioImpressora::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}

void TF_QuarteioImpressora::lerPorta(const QString& secao)
{
    QString porta = cmbPortaImpressora->itemText(0);
    try {
        porta = ArquivoIni(QDir::current().filePath(QLatin1String(kArquivo))).valor(secao, kChave, porta);
    } catch (const Erro& e) {
        qWarning().noquote() << kArquivo << e.mensagem();
    }
    cmbPortaImpressora->setCurrentText(porta);
}

void TF_QuarteioImpressora::gravarPorta(const QString& secao)
{
    try {
        ArquivoIni ini(QDir::current().filePath(QLatin1String(kArquivo)));
        ini.defineValor(secao, kChave, cmbPortaImpressora->currentText());
        if (!ini.gravar())
            qWarning().noquote() << kArquivo << "could not be written in" << QDir::currentPath();
    } catch (const Erro& e) {
        qWarning().noquote() << kArquivo << e.mensagem();
    }
}
