/*
 * Takes one label at a time, scanned through the dialog's own serial port or typed, looks it up
 * for the current order and shows its data for confirmation. Showing the window loads the
 * terminal's reader parameters, opens the port and picks the entry mode. Packets from the port and
 * focus leaving the typed field both end in processaEtiqueta, which fills the caller's record or
 * remembers a rack and enables OK. OK then branches on etiqueta_gancheira: a single label is only
 * flagged as confirmed in the record, while a rack is reversed here through the caller's routine.
 */
#include "weighing/U_PesagemDesossaDetalheEstorno.h"

#include "devices/MapaPortas.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/U_Mensagem.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "weighing/DialogoPortaSerial.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSerialPort>
#include <QToolButton>
#include <algorithm>

TF_PesagemDesossaDetalheEstorno* F_PesagemDesossaDetalheEstorno = nullptr;

using EstornoPesagem::TEtiqueta;
using EstornoPesagem::TTipoEstorno;

namespace
{
QString pesoTexto(const Peso& p)
{
    return FormataMascara(QStringLiteral("0.000"), p.emKg());
}
} // namespace

bool AvisosEstornoJanela::pergunta(const QString& texto)
{
    // Anything but Yes, closing the box included, counts as a refusal. Without a parent the title
    // stays empty.
    return QMessageBox::question(pai_, pai_ ? pai_->windowTitle() : QString(), texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void AvisosEstornoJanela::recusa(const QString& texto, int fonte)
{
    // The message window plays the error sound as it opens.
    ExibeMensagem(texto, fonte);
}

TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(QWidget* parent)
    : TFilter5(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalheEstorno"));
    SpeedButton3 = criaBotao(QStringLiteral("SpeedButton3"));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Configurar1 = PopupMenu1->addAction(QString());
    Configurar1->setObjectName(QStringLiteral("Configurar1"));
    connect(Configurar1, &QAction::triggered, this, [this] { guarded([this] { SpeedButton3Click(); }); });

    ComPort3 = new QSerialPort(this);
    ComPort3->setObjectName(QStringLiteral("ComPort3"));
    DataPacket3 = new PacketFramer(this);
    connect(DataPacket3, &PacketFramer::packet, this,
            [this](const QString& codigo) { guarded([&] { processaEtiqueta(codigo); }); });

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    auto* entrada = new QHBoxLayout;
    chkLeitor = new QRadioButton(corpo);
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    chkManual = new QRadioButton(corpo);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtEtiqueta = new QLineEdit(corpo);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    QFont grande = edtEtiqueta->font();
    grande.setPixelSize(20);
    grande.setBold(true);
    edtEtiqueta->setFont(grande);
    entrada->addWidget(chkLeitor);
    entrada->addWidget(chkManual);
    entrada->addWidget(edtEtiqueta, 1);
    v->addLayout(entrada);

    detalhes = new QGroupBox(corpo);
    detalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto* g = new QGridLayout(detalhes);
    // One logical column takes two grid columns, caption then value: lblTara at (3, 1) puts its
    // caption in grid column 2 and its value in 3. A span of 3 lets the product and the label run
    // across grid columns 1 to 3.
    auto detalhe = [&](const char* nome, int linha, int coluna, int colunas = 1) {
        auto* legenda = new QLabel(detalhes);
        auto* valor = new QLabel(detalhes);
        valor->setObjectName(QLatin1String(nome));
        QFont f = valor->font();
        f.setBold(true);
        valor->setFont(f);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        g->addWidget(legenda, linha, coluna * 2);
        g->addWidget(valor, linha, coluna * 2 + 1, 1, colunas);
        // The order of these calls is the order in which retranslateUi hands out the captions.
        legendas_.emplace_back(legenda, valor);
        return valor;
    };
    lblProduto = detalhe("lblProduto", 0, 0, 3);
    lblLote = detalhe("lblLote", 1, 0);
    lblDataProducao = detalhe("lblDataProducao", 1, 1);
    lblQuantidade = detalhe("lblQuantidade", 2, 0);
    lblNumeroCaixa = detalhe("lblNumeroCaixa", 2, 1);
    lblPesoBruto = detalhe("lblPesoBruto", 3, 0);
    lblTara = detalhe("lblTara", 3, 1);
    lblPesoLiquido = detalhe("lblPesoLiquido", 4, 0);
    lblUsuario = detalhe("lblUsuario", 4, 1);
    lblEtiqueta = detalhe("lblEtiqueta", 5, 0, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addWidget(detalhes);
    layoutPrincipal()->addWidget(corpo);
    setMinimumWidth(620);

    for (QRadioButton* r : {chkLeitor, chkManual}) {
        r->installEventFilter(this);
        // clicked fires for the user's clicks but not for setChecked, so code that checks a button
        // must call escolheLeitor itself, as FormShow does.
        connect(r, &QRadioButton::clicked, this, [this, r] { guarded([&] { escolheLeitor(r == chkLeitor); }); });
    }
    edtEtiqueta->installEventFilter(this);
    // Must come last, since it writes to the buttons, the menu action and legendas_. The qualified
    // name marks that a virtual call in a constructor runs this class's version.
    TF_PesagemDesossaDetalheEstorno::retranslateUi();
}

TF_PesagemDesossaDetalheEstorno::~TF_PesagemDesossaDetalheEstorno()
{
    // Another dialog may have taken over the global pointer, so it is cleared only when it still
    // refers to this one.
    if (F_PesagemDesossaDetalheEstorno == this)
        F_PesagemDesossaDetalheEstorno = nullptr;
}

void TF_PesagemDesossaDetalheEstorno::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    SpeedButton3->setText(tr("<F8> Configurar"));
    Configurar1->setText(tr("Configurar"));
    // The keys' captions are longer than the tool bar's standard button in every language.
    for (QToolButton* b : {SpeedButton2, SpeedButton1, SpeedButton3})
        b->setFixedWidth(std::max(70, b->fontMetrics().horizontalAdvance(b->text()) + 16));
    chkLeitor->setText(tr("Leitor"));
    chkManual->setText(tr("Manual"));
    // Matched by position with the detalhe calls in the constructor. The loop runs to
    // legendas_.size(), so a new detail needs its caption here at the same place. QT_TR_NOOP only
    // marks the texts for translation; tr looks them up on each run.
    const char* textos[] = {QT_TR_NOOP("Produto:"),    QT_TR_NOOP("Lote:"),         QT_TR_NOOP("Data Produção:"),
                            QT_TR_NOOP("Quantidade:"), QT_TR_NOOP("Nº Caixa:"),     QT_TR_NOOP("Peso Bruto:"),
                            QT_TR_NOOP("Tara:"),       QT_TR_NOOP("Peso Líquido:"), QT_TR_NOOP("Usuário:"),
                            QT_TR_NOOP("Etiqueta:")};
    for (size_t i = 0; i < legendas_.size(); ++i)
        legendas_[i].first->setText(tr(textos[i]));
}

// A caller's object takes precedence and is not owned here. The default windows are created at
// first need and kept for the dialog's life.
AvisosEstorno& TF_PesagemDesossaDetalheEstorno::avisosAtuais()
{
    if (avisos)
        return *avisos;
    if (!avisosPadrao_)
        avisosPadrao_ = std::make_unique<AvisosEstornoJanela>(this);
    return *avisosPadrao_;
}

void TF_PesagemDesossaDetalheEstorno::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. Running FormShow for them would wipe the label on screen and reopen the port.
    if (!e->spontaneous())
        guarded([this] { FormShow(); });
}

void TF_PesagemDesossaDetalheEstorno::FormShow()
{
    parametroPeriferico = BuscaParametrizacaoPeriferico(EmpresaAtual().toInt(), NomeTerminal());
    const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
    SpeedButton3->setVisible(serial);
    Configurar1->setVisible(serial);
    if (serial) {
        // Closed first so that it is opened again with the parameters just loaded.
        if (ComPort3->isOpen())
            ComPort3->close();
        // A port that fails to open is only logged: the dialog still comes up and a label can be
        // typed.
        try {
            if (AbrePortaLeitor(ComPort3, DataPacket3, parametroPeriferico))
                DataPacket3->setStopString(QByteArrayLiteral("\r\n"));
        } catch (const std::exception& e) {
            qWarning() << "ComPort3:" << e.what();
        }
    }
    limpaDetalhes();
    edtEtiqueta->clear();
    chkLeitor->setEnabled(serial);
    if (serial) {
        chkLeitor->setChecked(true);
        chkLeitor->setFocus();
    } else {
        chkManual->setChecked(true);
    }
    // setChecked emitted no clicked signal, so the field's read-only state and colour are set
    // here.
    escolheLeitor(serial);
    if (!serial)
        edtEtiqueta->setFocus();
    SpeedButton2->setEnabled(false);
}

void TF_PesagemDesossaDetalheEstorno::limpaDetalhes()
{
    detalhes->setTitle(QString());
    for (QLabel* l : {lblProduto, lblLote, lblDataProducao, lblQuantidade, lblNumeroCaixa, lblUsuario, lblEtiqueta})
        l->clear();
    for (QLabel* l : {lblPesoBruto, lblTara, lblPesoLiquido})
        l->setText(QStringLiteral("0.0"));
}

void TF_PesagemDesossaDetalheEstorno::escolheLeitor(bool leitor)
{
    limpaDetalhes();
    edtEtiqueta->setReadOnly(leitor);
    QPalette p = edtEtiqueta->palette();
    // The dialog's button colour shows the field as locked while the reader is in use.
    p.setColor(QPalette::Base, leitor ? palette().color(QPalette::Button) : QColor(Qt::white));
    edtEtiqueta->setPalette(p);
}

void TF_PesagemDesossaDetalheEstorno::processaEtiqueta(const QString& texto)
{
    limpaDetalhes();
    DadosEntrada = texto.trimmed();
    const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
    if (serial)
        DataPacket3->setDescartaNulos(true);
    // The destructor undoes the reader's state on every way out: each return below and an
    // exception from the lookup. Input still waiting in the port and a partly received packet are
    // dropped, so they cannot run into the next label. clear() needs an open port, hence the
    // check.
    struct Libera {
        TF_PesagemDesossaDetalheEstorno* d;
        bool serial;
        ~Libera()
        {
            if (!serial)
                return;
            if (d->ComPort3->isOpen())
                d->ComPort3->clear();
            d->DataPacket3->reset();
            d->DataPacket3->setDescartaNulos(false);
        }
    } libera{this, serial};

    const EstornoPesagem::LeituraEstorno l =
        EstornoPesagem::leEtiqueta(Database::dataBase(), DadosEntrada, idOrdemProducao, EmpresaAtual());
    // OK decides between label and rack by this string, so a rack left from an earlier reading
    // must not survive a new label. The Gancheira case below sets it again.
    if (l.classificada)
        etiqueta_gancheira.clear();
    switch (l.situacao) {
    case EstornoPesagem::LeituraEstorno::Ignorada:
        // The details are gone: OK has nothing shown to confirm.
        SpeedButton2->setEnabled(false);
        return;
    case EstornoPesagem::LeituraEstorno::Recusada:
        avisosAtuais().recusa(l.mensagem, 27);
        // An empty field is skipped by the event filter, so leaving it again does not submit the
        // refused text once more.
        edtEtiqueta->clear();
        SpeedButton2->setEnabled(false);
        return;
    case EstornoPesagem::LeituraEstorno::Etiqueta:
        if (Etiqueta) {
            // The reversal type belongs to the caller and must survive the copy, which overwrites
            // the whole record with the reading.
            const TTipoEstorno tipo = Etiqueta->tipoEstorno;
            *Etiqueta = l.etiqueta;
            Etiqueta->tipoEstorno = tipo;
        }
        lblLote->setText(l.detalhes.numeroLote);
        lblNumeroCaixa->setText(l.detalhes.numeroCaixa);
        break;
    case EstornoPesagem::LeituraEstorno::Gancheira:
        etiqueta_gancheira = l.gancheira;
        detalhes->setTitle(l.detalhes.numeroGancheira); // lot and box stay empty for a rack
        break;
    }
    lblProduto->setText(l.detalhes.produto);
    lblDataProducao->setText(l.detalhes.data.isValid() ? FormataData(l.detalhes.data) : QString());
    // Rounded to a whole number and padded to four digits: 12 shows as 0012, while 12345 is shown
    // in full.
    lblQuantidade->setText(QStringLiteral("%1").arg(qRound64(l.detalhes.quantidade), 4, 10, QLatin1Char('0')));
    lblPesoBruto->setText(pesoTexto(l.detalhes.pesoBruto));
    lblTara->setText(pesoTexto(l.detalhes.tara));
    lblPesoLiquido->setText(pesoTexto(l.detalhes.pesoLiquido));
    // The current database user, not a value from the label's reading.
    lblUsuario->setText(UsuarioBanco());
    lblEtiqueta->setText(DadosEntrada);
    SpeedButton2->setEnabled(true);
}

void TF_PesagemDesossaDetalheEstorno::fechaPorta()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") || ComPort3->isOpen())
        FechaPorta(ComPort3);
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton2Click()
{
    // The method is public and can be called without the button, so the disabled state is checked
    // here too.
    if (!SpeedButton2->isEnabled())
        return;
    // Closed before anything is confirmed, so no further label can come in from the port and
    // replace the one being reversed.
    fechaPorta();
    if (etiqueta_gancheira.isEmpty()) {
        // Nothing is reversed here for a single label: the flag and the Accepted result tell the
        // caller to go on.
        if (Etiqueta)
            Etiqueta->ConfimadoEstorno = true;
        done(QDialog::Accepted);
        return;
    }
    if (!Etiqueta || !estornarEtiquetas)
        return;
    // The rack's reversal asks and refuses through the same notices as the reading, and the dialog
    // closes only when it returns true.
    if (EstornoPesagem::estornaGancheira(Database::dataBase(), etiqueta_gancheira, idOrdemProducao, avisosAtuais(),
                                         *Etiqueta, estornarEtiquetas))
        done(QDialog::Accepted);
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton1Click()
{
    fechaPorta();
    // The record outlives the dialog, so the flag is reset explicitly for the caller to see.
    if (Etiqueta)
        Etiqueta->ConfimadoEstorno = false;
    done(QDialog::Rejected);
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton3Click()
{
    // Covers the pop-up action and direct calls as well: without a serial reader the button is
    // hidden and there is no port to configure.
    if (!SpeedButton3->isVisible())
        return;
    const bool aberta = ComPort3->isOpen();
    if (aberta)
        ComPort3->close();
    const ConfiguracaoPorta atual = ConfiguracaoPorta::de(ComPort3);
    DialogoPortaSerial dialogo(atual, this);
    // Cancelling yields the settings read before the dialog, so applying them below changes
    // nothing. The port is reopened only if it was open before, and input buffered by then is
    // discarded.
    const ConfiguracaoPorta escolhida = dialogo.exec() == QDialog::Accepted ? dialogo.configuracao() : atual;
    escolhida.aplicar(ComPort3);
    if (aberta && ComPort3->open(QIODevice::ReadWrite))
        ComPort3->clear();
}

void TF_PesagemDesossaDetalheEstorno::contextMenuEvent(QContextMenuEvent* e)
{
    if (Configurar1->isVisible())
        PopupMenu1->popup(e->globalPos());
}

void TF_PesagemDesossaDetalheEstorno::done(int r)
{
    // Catches the ways out that do not pass through fechaPorta, such as the title bar's close
    // button; after OK or Cancel the port is normally closed already.
    guarded([this] {
        if (ComPort3->isOpen())
            FechaPorta(ComPort3);
    });
    TFilter5::done(r);
}

bool TF_PesagemDesossaDetalheEstorno::FormKeyDown(QKeyEvent* e)
{
    // Only the bare keys count, so Alt+F4 goes on to the base class.
    if (e->modifiers() == Qt::NoModifier) {
        QToolButton* botao = nullptr;
        if (e->key() == Qt::Key_F5)
            botao = SpeedButton2;
        else if (e->key() == Qt::Key_F4)
            botao = SpeedButton1;
        else if (e->key() == Qt::Key_F8)
            botao = SpeedButton3;
        if (botao) {
            if (botao->isEnabled() && botao->isVisible())
                botao->click();
            // The key is consumed even when its button is disabled or hidden, so the base class
            // does not act on it.
            return true;
        }
    }
    return TFilter5::FormKeyDown(e);
}

bool TF_PesagemDesossaDetalheEstorno::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chkLeitor || watched == chkManual) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* r = static_cast<QRadioButton*>(watched);
            // Red text marks which of the two options has the keyboard focus.
            r->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("color: red;") : QString());
        }
    } else if (watched == edtEtiqueta && event->type() == QEvent::FocusOut && chkManual->isChecked() &&
               !edtEtiqueta->text().trimmed().isEmpty()) {
        // Leaving the field submits a typed label, with Tab for example. Activating another window
        // also takes the focus away, so the same text may be read more than once.
        guarded([this] { processaEtiqueta(edtEtiqueta->text()); });
    }
    // The event is passed on, so normal focus handling still takes place.
    return TFilter5::eventFilter(watched, event);
}
