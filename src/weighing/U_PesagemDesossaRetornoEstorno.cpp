/*
 * Lets the operator pick one return of the order open in the return screen and delete it. Picking
 * the last return, typing a label or scanning one all lead to localizar, which reloads the order's
 * returns into retornos_, sets atual_ and shows it through mostrarAtual. Confirming looks up the
 * label in edtEtiqueta once more, deletes the match and resets the return screen. The dialog works
 * on that screen's unit, database and scale state through the reference tela_, so the screen must
 * outlive it.
 */
#include "weighing/U_PesagemDesossaRetornoEstorno.h"

#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/U_ImpressaoEtiquetasMensagem.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "weighing/U_PesagemDesossaRetorno.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno& tela)
    : TFilter5(&tela), tela_(tela)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetornoEstorno"));
    auto* g = new QGridLayout;
    rdbEntradaLeitor = new QRadioButton(this);
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual = new QRadioButton(this);
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    // Two groups are needed because radio buttons with the same parent exclude one another by
    // default; the input mode and the choice of return are picked independently.
    auto* entrada = new QButtonGroup(this);
    entrada->addButton(rdbEntradaLeitor);
    entrada->addButton(rdbEntradaManual);
    rdbUltimaPesagem = new QRadioButton(this);
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta = new QRadioButton(this);
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    auto* escolha = new QButtonGroup(this);
    escolha->addButton(rdbUltimaPesagem);
    escolha->addButton(rdbEtiqueta);
    edtEtiqueta = new QLineEdit(this);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnPesquisa = new QToolButton(this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setText(QStringLiteral("..."));
    g->addWidget(rdbEntradaLeitor, 0, 0);
    g->addWidget(rdbEntradaManual, 0, 1);
    g->addWidget(rdbUltimaPesagem, 1, 0);
    g->addWidget(rdbEtiqueta, 1, 1);
    g->addWidget(edtEtiqueta, 2, 0, 1, 2);
    g->addWidget(btnPesquisa, 2, 2);
    // Rows 0 to 2 hold the controls above, so the details start at row 3. Each caption is named
    // after its row, cap3 to cap7, and retranslateUi finds it by that name, so the labels here
    // must keep the order of its caption list.
    int linha = 3;
    for (QLabel** l : {&lblProduto, &lblProducao, &lblValidade, &lblPecas, &lblPeso}) {
        auto* cap = new QLabel(this);
        cap->setObjectName(QStringLiteral("cap%1").arg(linha));
        *l = new QLabel(this);
        g->addWidget(cap, linha, 0);
        g->addWidget(*l, linha++, 1, 1, 2);
    }
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblPeso->setObjectName(QStringLiteral("lblPeso"));
    layoutPrincipal()->addLayout(g);
    ComPortLeitor = new LeitorCodigo(this);
    ComPortLeitor->configurar(tela.parametroPeriferico);
    // clicked is emitted for the user's action but not by setChecked, so code that checks one of
    // these buttons itself must also call the matching handler.
    connect(rdbEntradaLeitor, &QRadioButton::clicked, this, [this] { guarded([this] { rdbEntradaLeitorClick(); }); });
    connect(rdbEntradaManual, &QRadioButton::clicked, this, [this] { guarded([this] { rdbEntradaManualClick(); }); });
    connect(rdbUltimaPesagem, &QRadioButton::clicked, this, [this] { guarded([this] { rdbUltimaPesagemClick(); }); });
    connect(rdbEtiqueta, &QRadioButton::clicked, this, [this] { guarded([this] { rdbEtiquetaClick(); }); });
    // Shared path for typed, searched and scanned labels. The text is completed first, so the
    // field holds the same code that localizar compares and that SpeedButton2Click reads again
    // later.
    auto lerTexto = [this](const QString& texto) {
        guarded([&] {
            const QString codigo = Retorno::completarEtiqueta(tela_.unidade().db(), texto);
            edtEtiqueta->setText(codigo);
            localizar(codigo);
        });
    };
    // editingFinished also fires when the field loses focus. The read-only test keeps that from
    // looking up a number the dialog filled in itself, and the blank test skips a field left
    // empty.
    connect(edtEtiqueta, &QLineEdit::editingFinished, this, [this, lerTexto] {
        if (!edtEtiqueta->isReadOnly() && !edtEtiqueta->text().trimmed().isEmpty())
            lerTexto(edtEtiqueta->text());
    });
    connect(btnPesquisa, &QToolButton::clicked, this, [this, lerTexto] { lerTexto(edtEtiqueta->text()); });
    connect(ComPortLeitor, &LeitorCodigo::codigoLido, this, [lerTexto](const QString& c) { lerTexto(c.trimmed()); });
    retranslateUi();
}

void TF_PesagemDesossaRetornoEstorno::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Estorno Pesagem"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    // The keys' captions are longer than the tool bar's standard button in every language.
    for (QToolButton* b : {SpeedButton2, SpeedButton1})
        b->setFixedWidth(std::max(70, b->sizeHint().width()));
    rdbEntradaLeitor->setText(tr("Leitor"));
    rdbEntradaManual->setText(tr("Manual"));
    rdbUltimaPesagem->setText(tr("<F2> Última Pesagem"));
    rdbEtiqueta->setText(tr("<F3> Etiqueta"));
    const QStringList caps{tr("Produto:"), tr("Data Produção:"), tr("Data Validade:"), tr("Peças Etiqueta:"),
                           tr("Peso Etiqueta:")};
    // Index 0 gives cap3 and index 4 gives cap7. A caption added here needs a label of that name
    // from the constructor, as the result of findChild is used directly.
    for (int i = 0; i < caps.size(); ++i)
        findChild<QLabel*>(QStringLiteral("cap%1").arg(i + 3))->setText(caps[i]);
}

void TF_PesagemDesossaRetornoEstorno::mensagem(const QString& texto)
{
    TF_ImpressaoEtiquetasMensagem m(this);
    m.Label1->setText(texto);
    m.SpeedButton2->hide();
    m.SpeedButton3->hide();
    m.exec();
}

// The station's reader type picks the starting mode. Type "L" disables reader mode and starts in
// manual mode, which looks up the last return at once and may therefore put up the not-found
// message while the dialog is still being shown.
void TF_PesagemDesossaRetornoEstorno::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    if (tela_.parametroPeriferico.TipoLeitor != QLatin1String("L")) {
        rdbEntradaLeitor->setEnabled(true);
        rdbEntradaLeitor->setChecked(true);
        rdbEntradaLeitor->setFocus();
        rdbEntradaLeitorClick();
    } else {
        rdbEntradaLeitor->setEnabled(false);
        rdbEntradaManual->setChecked(true);
        rdbEntradaManual->setFocus();
        rdbEntradaManualClick();
    }
    if (ComPortLeitor->serial())
        ComPortLeitor->abrir();
}

// Both accept and reject end here, so the port opened by showEvent is closed whichever way the
// dialog is left.
void TF_PesagemDesossaRetornoEstorno::done(int r)
{
    if (ComPortLeitor->serial())
        ComPortLeitor->fechar();
    TFilter5::done(r);
}

// Turns OK off and locks the choice of return. The handler of an already checked last-return
// option must run at the end, because its lookup turns OK back on when the order has returns.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    if (rdbUltimaPesagem->isChecked())
        rdbUltimaPesagemClick();
}

// Manual mode starts on the last return, so rdbUltimaPesagemClick locks the field again right
// away; typing becomes possible once rdbEtiqueta is chosen.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick()
{
    edtEtiqueta->setReadOnly(false);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: lightgray"));
    btnPesquisa->setEnabled(false);
    // An empty label asks localizar for the first return. Its box number then goes into the field,
    // because SpeedButton2Click works from the field's text and not from atual_.
    localizar(QString());
    if (atual_)
        edtEtiqueta->setText(atual_->numeroCaixa);
}

// Drops the previous return and its details, so that nothing stale is shown while a new label is
// being entered.
void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    retornos_.clear();
    atual_.reset();
    mostrarAtual();
    const bool manual = rdbEntradaManual->isChecked();
    edtEtiqueta->setReadOnly(!manual);
    edtEtiqueta->setStyleSheet(manual ? QString() : QStringLiteral("background: lightgray"));
    btnPesquisa->setEnabled(manual);
    edtEtiqueta->setFocus();
}

// Sets atual_ to the chosen return, or leaves it empty after a message. The list is read again on
// each call, so a return deleted in the meantime is no longer found. A blank label takes the first
// entry; any other is trimmed and must equal numeroCaixa exactly. With boxes 501 and 502 in that
// order, a blank label gives 501, " 502 " gives 502 and "50" is refused.
void TF_PesagemDesossaRetornoEstorno::localizar(const QString& etiqueta)
{
    retornos_ = Retorno::retornosEstorno(tela_.unidade().db(), tela_.unidade().contexto().idOrdemProducao);
    atual_.reset();
    const QString naoEncontrada = tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !");
    if (retornos_.empty()) {
        mostrarAtual();
        SpeedButton2->setEnabled(false);
        mensagem(naoEncontrada);
        return;
    }
    // OK is allowed as soon as the order has a return, and withdrawn below if the label matches
    // none of them.
    SpeedButton2->setEnabled(true);
    if (etiqueta.trimmed().isEmpty()) {
        atual_ = retornos_.front();
    } else {
        for (const auto& r : retornos_)
            if (r.numeroCaixa == etiqueta.trimmed()) {
                atual_ = r;
                break;
            }
        if (!atual_) {
            SpeedButton2->setEnabled(false);
            // The details are blanked before the modal message, so the previous return does not
            // stay visible behind it.
            mostrarAtual();
            mensagem(naoEncontrada);
            return;
        }
    }
    mostrarAtual();
}

void TF_PesagemDesossaRetornoEstorno::mostrarAtual()
{
    lblProduto->setText(atual_ ? atual_->descricaoProduto : QString());
    lblProducao->setText(atual_ ? FormataData(atual_->dataProducao.date()) : QString());
    lblValidade->setText(atual_ ? FormataData(atual_->dataValidade.date()) : QString());
    lblPecas->setText(atual_ ? FormataMascara(QStringLiteral("##,###,##0"), atual_->quantidade) : QString());
    lblPeso->setText(atual_ ? FormataMascara(QStringLiteral("##,###,##0.000"), atual_->peso.emKg()) : QString());
}

// Looks the label up afresh before deleting. When nothing matches, localizar has already shown the
// message and nothing is deleted. The dialog closes with accept in each of these cases; an
// exception skips that and leaves it open.
void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    tela_.Estorno = true;
    tela_.conexaoBalanca->estado().Pesando = false;
    // Puts the screen's flags back on each way out, including an exception from the lookup or the
    // deletion. Its destructor runs at the end of the method, so the block also covers the modal
    // messages.
    struct Fim {
        TF_PesagemDesossaRetorno& t;
        ~Fim()
        {
            t.Estorno = false;
            t.conexaoBalanca->estado().Pesando = true;
        }
    } fim{tela_};
    const QString etiqueta = edtEtiqueta->text().trimmed();
    if (etiqueta.isEmpty()) {
        mensagem(tr("Operação não permitida! Etiqueta não informada!"));
    } else {
        localizar(etiqueta);
        if (atual_) {
            const QString texto =
                Retorno::estornar(tela_.unidade().db(), *atual_, tela_.unidade().contexto().codigoEmpresa);
            mensagem(texto);
            tela_.resetarPesagem();
        }
    }
    accept();
}

// The shortcuts call the handlers directly, so they must test the enabled state that a click would
// respect: F2 and F3 do nothing in reader mode, and F5 does nothing while OK is off. F8 is
// swallowed so that the base class does not handle it.
bool TF_PesagemDesossaRetornoEstorno::FormKeyDown(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        if (rdbUltimaPesagem->isEnabled()) {
            rdbUltimaPesagem->setChecked(true);
            guarded([this] { rdbUltimaPesagemClick(); });
        }
        return true;
    case Qt::Key_F3:
        if (rdbEtiqueta->isEnabled()) {
            rdbEtiqueta->setChecked(true);
            guarded([this] { rdbEtiquetaClick(); });
        }
        return true;
    case Qt::Key_F4:
        reject();
        return true;
    case Qt::Key_F5:
        if (SpeedButton2->isEnabled())
            guarded([this] { SpeedButton2Click(); });
        return true;
    case Qt::Key_F8:
        return true;
    default:
        return TFilter5::FormKeyDown(e);
    }
}
