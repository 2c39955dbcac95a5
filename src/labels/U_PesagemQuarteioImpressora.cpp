/*
 * Holds the station's printer port in an editable combo, reads it from PORT.INI when built and
 * writes it back in done. The first instance registers itself in a global pointer through which
 * other screens reach it, and its destructor clears that pointer. The dialog also previews a
 * label, from memory if one was printed and otherwise from the file behind the port.
 */
#include "labels/U_PesagemQuarteioImpressora.h"

#include "framework/U_MensagemPadrao.h"
#include "labels/VisualizacaoEtiqueta.h"
#include "labels/core/ArquivoIni.h"
#include "labels/core/EtiquetaEstacao.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora = nullptr;

// The first entry, PRN, doubles as the default: the port dialogs that use this list pass item 0 as
// the fallback when they look up a remembered port.
QStringList portasImpressora()
{
    return {QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
            QStringLiteral("LPT3"), QStringLiteral("COM1"),  QStringLiteral("COM2"), QStringLiteral("COM3")};
}

namespace
{
// The working folder is looked up on each call, so loading and saving use whatever folder is
// current at that moment.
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
    ComboBox1->addItems(portasImpressora());
    l->addWidget(ComboBox1);
    layoutPrincipal()->addWidget(GroupBox1);
    TF_PesagemQuarteioImpressora::retranslateUi();
    // Selects PRN first, so that currentText below hands it to ini.valor as the default. If
    // reading raises an Erro, PRN stays selected and the dialog remains usable.
    ComboBox1->setCurrentIndex(0);
    try {
        const ArquivoIni ini(arquivoIni("PORT.INI"));
        ComboBox1->setCurrentText(ini.valor(objectName(), QStringLiteral("PORT"), ComboBox1->currentText()));
    } catch (const Erro& e) {
        qWarning().noquote() << "PORT.INI:" << e.mensagem();
    }
    // A second instance leaves the pointer on the first, and the destructor resets it only for the
    // registered one. Closing an extra dialog therefore cannot unregister the station's.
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

// Replaces the text loaded from PORT.INI, so porta() then returns the port remembered for `secao`,
// or PRN by default.
void TF_PesagemQuarteioImpressora::portaDaTela(const QString& secao)
{
    ComboBox1->setCurrentText(portaImpressoraLembrada(secao, ComboBox1->itemText(0)));
}

void TF_PesagemQuarteioImpressora::visualizar()
{
    UltimaEtiquetaEstacao ultima = ultimaEtiquetaEstacao();
    QString origem = ultima.porta;
    if (ultima.bytes.isEmpty()) {
        const QString arquivo = PortaImpressao::dispositivo(porta());
        QFile f(arquivo);
        // Only a regular file is read; a port that leads to anything else ends in the message. On
        // success the file path takes the place of the recorded port as the origin shown in the
        // preview.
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

// QDialog sends both accept and reject through done, so the port is kept even when the dialog is
// cancelled. A failed write or an Erro is only logged and does not stop the closing.
void TF_PesagemQuarteioImpressora::done(int r)
{
    // Other sections and the graphic packages' first line stay as they are.
    try {
        ArquivoIni ini(arquivoIni("PORT.INI"));
        ini.defineValor(objectName(), QStringLiteral("PORT"), ComboBox1->currentText());
        if (!ini.gravar())
            qWarning().noquote() << "PORT.INI could not be written in" << QDir::currentPath();
    } catch (const Erro& e) {
        qWarning().noquote() << "PORT.INI:" << e.mensagem();
    }
    TF_Global_Form5::done(r);
}
