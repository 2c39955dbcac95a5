#include "labels/U_PesagemQuarteioImpressora.h"

#include "framework/U_MensagemPadrao.h"
#include "labels/VisualizacaoEtiqueta.h"
#include "labels/core/EtiquetaEstacao.h"
#include "labels/core/U_PortaImpressao.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora = nullptr;

namespace
{
QString arquivoIni(const char* nome)
{
    return QDir::current().filePath(QLatin1String(nome));
}
} // namespace

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    B_Sair = criaBotao(QStringLiteral("B_Sair"));
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::accept);
    B_Visualizar = criaBotao(QStringLiteral("B_Visualizar"));
    connect(B_Visualizar, &QToolButton::clicked, this, &TF_PesagemQuarteioImpressora::visualizar);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* l = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(220);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                         QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                         QStringLiteral("COM3")});
    l->addWidget(ComboBox1);
    layoutPrincipal()->addWidget(GroupBox1);
    TF_PesagemQuarteioImpressora::retranslateUi();
    ComboBox1->setCurrentIndex(0);
    QSettings ini(arquivoIni("PORT.INI"), QSettings::IniFormat);
    ComboBox1->setCurrentText(ini.value(objectName() + QStringLiteral("/PORT"), ComboBox1->currentText()).toString());
    if (!F_PesagemQuarteioImpressora)
        F_PesagemQuarteioImpressora = this;
}

TF_PesagemQuarteioImpressora::~TF_PesagemQuarteioImpressora()
{
    if (F_PesagemQuarteioImpressora == this)
        F_PesagemQuarteioImpressora = nullptr;
}

void TF_PesagemQuarteioImpressora::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
    B_Sair->setText(tr("&Sair"));
    B_Visualizar->setText(tr("&Visualizar"));
}

QString TF_PesagemQuarteioImpressora::porta() const
{
    return ComboBox1->currentText();
}

void TF_PesagemQuarteioImpressora::portaDaTela(const QString& secao)
{
    ComboBox1->setCurrentIndex(0);
    QSettings ini(arquivoIni("PORTIMPRESSORA.INI"), QSettings::IniFormat);
    ComboBox1->setCurrentText(ini.value(secao + QStringLiteral("/PORTIMPRESSORA"), ComboBox1->itemText(0)).toString());
}

void TF_PesagemQuarteioImpressora::visualizar()
{
    UltimaEtiquetaEstacao ultima = ultimaEtiquetaEstacao();
    QString origem = ultima.porta;
    if (ultima.bytes.isEmpty()) {
        const QString arquivo = PortaImpressao::dispositivo(porta());
        QFile f(arquivo);
        if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly)) {
            ExibeMensagemPadrao(
                tr("Nenhuma etiqueta foi impressa nesta estação e a porta %1 não grava em arquivo.").arg(porta()), 16,
                false);
            return;
        }
        ultima.bytes = f.readAll();
        origem = arquivo;
    }
    TF_VisualizacaoEtiqueta janela(ultima.bytes, origem, this);
    janela.exec();
}

void TF_PesagemQuarteioImpressora::done(int r)
{
    QSettings ini(arquivoIni("PORT.INI"), QSettings::IniFormat);
    ini.setValue(objectName() + QStringLiteral("/PORT"), ComboBox1->currentText());
    ini.sync();
    TF_Global_Form5::done(r);
}
