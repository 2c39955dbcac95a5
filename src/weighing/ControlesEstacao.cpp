/*
 * Creates the controls of the weighing station and gives them their captions. criaControles makes
 * the tool-bar buttons through the callback it receives, stacks the panels in a grid of seven rows
 * and finally sets a model over the main query on the table at the bottom. traduzControles must
 * run after it: it writes through the members set there and finds the remaining labels by object
 * name. Those names therefore bind the two methods together, as does the column order of the
 * table. No signal is connected here, and only a few starting states are set.
 */
#include "weighing/ControlesEstacao.h"

#include "framework/FormularioBase.h"
#include "framework/NumEdit.h"
#include "framework/core/ConsultaSql.h"
#include "platform/DatasetModel.h"
#include "platform/Formato.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace
{

// "##,###,##0.000" (the grid's weights).
QString formataMilhar(double v, int casas)
{
    // The decimals are appended as fixed zeros, so 3 completes the mask with "000" and a weight
    // keeps three places even when they are zero.
    return FormataMascara(QStringLiteral("##,###,##0.") + QString(casas, u'0'), v);
}

// Pads with zeros on the left: 37 is shown as 0037.
QString quatroDigitos(const QVariant& v)
{
    return FormataMascara(QStringLiteral("0000"), v.toDouble());
}

// A bordered panel for a main block of the window. Groups inside such a block use a plain QFrame
// instead, which draws no border of its own.
QFrame* painel(QWidget* pai, const char* nome)
{
    auto* f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Works on a copy of the label's palette and changes one role, so the other colours stay as they
// were.
void corTexto(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

// The callback is used only while this method runs. The panels are children of corpo, which is a
// child of the window, so Qt deletes them with the window and the members must not be deleted by
// hand.
void ControlesEstacao::criaControles(FormularioBase* janela, ConsultaSql* principal,
                                     const std::function<QToolButton*(const QString&)>& criaBotao)
{
    auto botaoBarra = [&criaBotao](const char* nome) {
        QToolButton* b = criaBotao(QLatin1String(nome));
        // Captions longer than a tool-bar button: the width follows the text (see retranslateUi).
        b->setMinimumSize(70, 26);
        // Lifting the maximum width lets a long caption widen the button, while equal minimum and
        // maximum heights keep it at 26 pixels.
        b->setMaximumSize(QWIDGETSIZE_MAX, 26);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return b;
    };
    B_ConfLeitor = botaoBarra("B_ConfLeitor");
    btnImpressora = botaoBarra("btnImpressora");
    btnCarregarGRF = botaoBarra("btnCarregarGRF");
    btnRetornarMateriaPrima = botaoBarra("btnRetornarMateriaPrima");
    btnOp = botaoBarra("btnOp");

    auto* corpo = new QWidget(janela);
    auto* grade = new QGridLayout(corpo);
    janela->layoutPrincipal()->addWidget(corpo, 1);

    // Makes a label without text. The object name is what traduzControles searches for later, and
    // the name is copied, so a temporary string may be passed.
    auto rotulo = [](QWidget* pai, const char* nome) {
        auto* l = new QLabel(pai);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    auto numEdit = [](QWidget* pai, const char* nome, int casas) {
        auto* e = new TNumEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setDecimals(casas);
        return e;
    };
    auto combo = [](QWidget* pai, const char* nome) {
        auto* c = new QComboBox(pai);
        c->setObjectName(QLatin1String(nome));
        // Database texts (orders, scales, addresses) must not widen the station past the terminal's screen.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // With this size policy the width follows the given number of characters, not the longest
        // entry; longer entries are cut in the closed box.
        c->setMinimumContentsLength(8);
        return c;
    };
    auto edit = [](QWidget* pai, const char* nome) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    auto botao = [](QWidget* pai, const char* nome) {
        auto* b = new QToolButton(pai);
        b->setObjectName(QLatin1String(nome));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    auto caixa = [](QWidget* pai, const char* nome) {
        auto* c = new QCheckBox(pai);
        c->setObjectName(QLatin1String(nome));
        return c;
    };

    // Order, terminal, entry mode, scale, address.
    QFrame* cabecalho = painel(corpo, "pnlCabecalho");
    auto* lc = new QGridLayout(cabecalho);
    lblOrdemProducao = rotulo(cabecalho, "lblOrdemProducao");
    cmbOrdemProducao = combo(cabecalho, "cmbOrdemProducao");
    // Replaces the helper's 8 characters, as this box has three columns of the header to itself.
    cmbOrdemProducao->setMinimumContentsLength(44);
    lblTabelaPcp = rotulo(cabecalho, "lblTabelaPcp");
    lblTerminal = rotulo(cabecalho, "lblTerminal");
    txtTerminal = rotulo(cabecalho, "txtTerminal");
    lc->addWidget(lblOrdemProducao, 0, 0);
    lc->addWidget(cmbOrdemProducao, 0, 1, 1, 3);
    lc->addWidget(lblTabelaPcp, 0, 4);
    lc->addWidget(lblTerminal, 0, 5);
    lc->addWidget(txtTerminal, 0, 6);

    lblFormaEntrada = rotulo(cabecalho, "lblFormaEntrada");
    cxRadioGroup1 = new QGroupBox(cabecalho);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    // The group adds the numbers 0 to 3 to the buttons. The button's number is its entry mode, and
    // traduzControles lists the mode names in the same order, so 1 is Manual and 3 is reader with
    // scale.
    grupoFormaEntrada = new QButtonGroup(janela);
    auto* lr = new QHBoxLayout(cxRadioGroup1);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(cxRadioGroup1);
        r->setObjectName(QStringLiteral("rbFormaEntrada%1").arg(i));
        grupoFormaEntrada->addButton(r, i);
        lr->addWidget(r);
    }
    lblBalanca = rotulo(cabecalho, "lblBalanca");
    cmbBalanca = combo(cabecalho, "cmbBalanca");
    // Label and box share a frame so that both can be shown or hidden in one step; zero margins
    // keep them in line with the fields around them.
    pnlEnderecamento = new QFrame(cabecalho);
    pnlEnderecamento->setObjectName(QStringLiteral("pnlEnderecamento"));
    auto* le = new QHBoxLayout(pnlEnderecamento);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(rotulo(pnlEnderecamento, "lblEnderecamento"));
    cmbEnderecamento = combo(pnlEnderecamento, "cmbEnderecamento");
    le->addWidget(cmbEnderecamento);
    cmbImpressora = combo(cabecalho, "cmbImpressora");
    lc->addWidget(lblFormaEntrada, 1, 0);
    lc->addWidget(cxRadioGroup1, 1, 1, 1, 3);
    lc->addWidget(lblBalanca, 1, 4);
    lc->addWidget(cmbBalanca, 1, 5, 1, 2);
    lc->addWidget(pnlEnderecamento, 2, 1, 1, 3);
    lc->addWidget(cmbImpressora, 2, 5, 1, 2);
    grade->addWidget(cabecalho, 0, 0, 1, 2);

    // Product, lot, species, typification, quality, carcass and weighing numbers.
    QFrame* entrada = painel(corpo, "pnlEntrada");
    auto* ln = new QGridLayout(entrada);
    Edit3 = edit(entrada, "Edit3");
    SpeedButton1 = botao(entrada, "SpeedButton1");
    lblDescricaoProduto = rotulo(entrada, "lblDescricaoProduto");
    Edit4 = edit(entrada, "Edit4");
    SpeedButton12 = botao(entrada, "SpeedButton12");
    Label16 = rotulo(entrada, "Label16");
    // Product and lot descriptions take the room left on their rows; a long one is cut, never widens the station.
    for (QLabel* l : {lblDescricaoProduto, Label16})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ln->addWidget(rotulo(entrada, "lblProduto"), 0, 0);
    ln->addWidget(Edit3, 0, 1);
    ln->addWidget(SpeedButton1, 0, 2);
    ln->addWidget(lblDescricaoProduto, 0, 3, 1, 3);
    ln->addWidget(rotulo(entrada, "lblLote"), 1, 0);
    ln->addWidget(Edit4, 1, 1);
    ln->addWidget(SpeedButton12, 1, 2);
    ln->addWidget(Label16, 1, 3, 1, 3);
    // Only the column where the descriptions begin stretches, so the code fields and search
    // buttons keep their width.
    ln->setColumnStretch(3, 1);
    pnlEspecie = new QFrame(entrada);
    pnlEspecie->setObjectName(QStringLiteral("pnlEspecie"));
    // The three boxes get the same stretch and share the spare width evenly; their labels take
    // only what their text needs.
    auto* lsp = new QHBoxLayout(pnlEspecie);
    lsp->setContentsMargins(0, 0, 0, 0);
    DBLookupComboBox1 = combo(pnlEspecie, "DBLookupComboBox1");
    cmbTipificacao = combo(pnlEspecie, "cmbTipificacao");
    cmbQualidade = combo(pnlEspecie, "cmbQualidade");
    lsp->addWidget(rotulo(pnlEspecie, "lblEspecie"));
    lsp->addWidget(DBLookupComboBox1, 1);
    lsp->addWidget(rotulo(pnlEspecie, "lblTipificacao"));
    lsp->addWidget(cmbTipificacao, 1);
    lsp->addWidget(rotulo(pnlEspecie, "lblQualidade"));
    lsp->addWidget(cmbQualidade, 1);
    ln->addWidget(pnlEspecie, 2, 0, 1, 6);
    // The number the next piece of the order gets.
    edtNumeroCarcaca = edit(entrada, "edtNumeroCarcaca");
    edtNumeroCarcaca->setReadOnly(true);
    ln->addWidget(rotulo(entrada, "lblNumeroCarcaca"), 3, 0);
    ln->addWidget(edtNumeroCarcaca, 3, 1);
    grade->addWidget(entrada, 1, 0);

    // Weight: gross, tare and net from the scale (Panel9), the weight to record (always shown: Manual types it
    // there), and the scale's switches (Panel3, scale modes only).
    QFrame* pesagem = painel(corpo, "pnlPesagem");
    auto* lw = new QVBoxLayout(pesagem);
    Panel9 = new QFrame(pesagem);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    auto* l9 = new QGridLayout(Panel9);
    // The font starts from the window's own, so the large figures keep its family and change only
    // in size and weight.
    QFont grande = janela->font();
    grande.setPointSize(22);
    grande.setBold(true);
    Label8 = rotulo(Panel9, "Label8");
    Label19 = rotulo(Panel9, "Label19");
    Label22 = rotulo(Panel9, "Label22");
    for (QLabel* l : {Label8, Label19, Label22}) {
        l->setFont(grande);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for any weight the scale shows, negative nets included.
        l->setMinimumWidth(QFontMetrics(grande).horizontalAdvance(QStringLiteral("-8888,888")));
    }
    l9->setVerticalSpacing(0);
    l9->addWidget(rotulo(Panel9, "lblBruto"), 0, 0);
    l9->addWidget(Label8, 0, 1);
    l9->addWidget(rotulo(Panel9, "lblTara"), 1, 0);
    l9->addWidget(Label19, 1, 1);
    l9->addWidget(rotulo(Panel9, "lblIgual"), 2, 0);
    l9->addWidget(Label22, 2, 1);
    lw->addWidget(Panel9);

    auto* pnlPeso = new QFrame(pesagem);
    pnlPeso->setObjectName(QStringLiteral("pnlPeso"));
    // The notice and the quantity (Manual) go under the weight, which keeps the row's width.
    auto* lpe = new QGridLayout(pnlPeso);
    lpe->setContentsMargins(0, 0, 0, 0);
    Edit2 = numEdit(pnlPeso, "Edit2", 3);
    Edit2->setFont(grande);
    // Starts locked, as the scale supplies the weight; typing a weight requires the lock to be
    // lifted first.
    Edit2->setReadOnly(true);
    // Uses the same widest text as the labels above, plus 16 pixels so that the field's frame and
    // inner margins do not cut the digits.
    Edit2->setMinimumWidth(QFontMetrics(grande).horizontalAdvance(QStringLiteral("-8888,888")) + 16);
    lpe->addWidget(rotulo(pnlPeso, "lblPeso"), 0, 0);
    lpe->addWidget(Edit2, 0, 1, 1, 2);
    Label28 = rotulo(pnlPeso, "Label28");
    lpe->addWidget(Label28, 1, 1);
    pnlQuantidade = new QFrame(pnlPeso);
    pnlQuantidade->setObjectName(QStringLiteral("pnlQuantidade"));
    auto* lq = new QHBoxLayout(pnlQuantidade);
    lq->setContentsMargins(0, 0, 0, 0);
    lq->addWidget(rotulo(pnlQuantidade, "lblQuantidade"));
    // No decimals, since this field counts pieces and does not hold a weight.
    edtQuantidade = numEdit(pnlQuantidade, "edtQuantidade", 0);
    lq->addWidget(edtQuantidade);
    lpe->addWidget(pnlQuantidade, 1, 2);
    lw->addWidget(pnlPeso);

    Panel3 = new QFrame(pesagem);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* lp = new QGridLayout(Panel3);
    lp->setContentsMargins(0, 0, 0, 0);
    CheckBox1 = caixa(Panel3, "CheckBox1");
    ChkPesagemManual = caixa(Panel3, "ChkPesagemManual");
    b_Liga = caixa(Panel3, "b_Liga");
    lblAguardando = rotulo(Panel3, "lblAguardando");
    lp->addWidget(CheckBox1, 0, 0);
    lp->addWidget(ChkPesagemManual, 0, 1);
    lp->addWidget(b_Liga, 1, 0);
    lp->addWidget(lblAguardando, 1, 1);
    lw->addWidget(Panel3);
    lblConexao = rotulo(pesagem, "lblConexao");
    lblConexao->setWordWrap(true);
    // Red for the connection text and dark blue for the notice below it, so the two can be told
    // apart when both show.
    corTexto(lblConexao, Qt::red);
    lw->addWidget(lblConexao);
    lblAviso = rotulo(pesagem, "lblAviso");
    lblAviso->setWordWrap(true);
    corTexto(lblAviso, QColor(0x00, 0x00, 0x80));
    // Hidden until there is a notice, so that it takes no room in the column.
    lblAviso->hide();
    lw->addWidget(lblAviso);
    lw->addStretch(1);
    // Spans rows 1 to 3 of the right column, beside the product entry, the tares and the label
    // reading, which lie one below the other on the left.
    grade->addWidget(pesagem, 1, 1, 3, 1);

    // Tares: trolley, hook rack, balance beam, or the industrial container.
    QFrame* taras = painel(corpo, "pnlTaras");
    auto* lt = new QHBoxLayout(taras);
    pnlTaraGancheira = new QFrame(taras);
    pnlTaraGancheira->setObjectName(QStringLiteral("pnlTaraGancheira"));
    auto* lg = new QGridLayout(pnlTaraGancheira);
    lblTaraCarretilha = rotulo(pnlTaraGancheira, "lblTaraCarretilha");
    NumEdit1 = numEdit(pnlTaraGancheira, "NumEdit1", 3);
    lblTaraGancheira = rotulo(pnlTaraGancheira, "lblTaraGancheira");
    edtTaraGancheira = numEdit(pnlTaraGancheira, "edtTaraGancheira", 3);
    edtTaraBalancim = numEdit(pnlTaraGancheira, "edtTaraBalancim", 3);
    // Not typed by the operator; the value is filled in by code.
    edtTaraBalancim->setReadOnly(true);
    chkGancheira = caixa(pnlTaraGancheira, "chkGancheira");
    chkBalancim = caixa(pnlTaraGancheira, "chkBalancim");
    // The balance-beam field shows while its box is checked; the product's tare fills it.
    chkBalancim->setChecked(true);
    spnPecasGancheira = new QSpinBox(pnlTaraGancheira);
    spnPecasGancheira->setObjectName(QStringLiteral("spnPecasGancheira"));
    // A new spin box holds 0, so setting a range that begins at 1 also moves the starting value to
    // 1.
    spnPecasGancheira->setRange(1, 12);
    lg->addWidget(lblTaraCarretilha, 0, 0);
    lg->addWidget(NumEdit1, 0, 1);
    lg->addWidget(lblTaraGancheira, 0, 2);
    lg->addWidget(edtTaraGancheira, 0, 3);
    lg->addWidget(rotulo(pnlTaraGancheira, "lblTaraBalancim"), 0, 4);
    lg->addWidget(edtTaraBalancim, 0, 5);
    lg->addWidget(chkGancheira, 1, 0, 1, 2);
    lg->addWidget(spnPecasGancheira, 1, 2);
    lg->addWidget(chkBalancim, 1, 4, 1, 2);
    lt->addWidget(pnlTaraGancheira);
    pnlRecipiente = new QFrame(taras);
    pnlRecipiente->setObjectName(QStringLiteral("pnlRecipiente"));
    // Shares the row with the hook-rack tares and starts hidden; a hidden widget gives its room in
    // the layout to its neighbour.
    pnlRecipiente->hide();
    auto* lrc = new QGridLayout(pnlRecipiente);
    cmbRecipiente = combo(pnlRecipiente, "cmbRecipiente");
    edtQtdeVara = new QSpinBox(pnlRecipiente);
    edtQtdeVara->setObjectName(QStringLiteral("edtQtdeVara"));
    // The explicit range is needed for the upper end, as a spin box stops at 99 by default; 0
    // means that no rods are counted.
    edtQtdeVara->setRange(0, 999);
    lblPesoRecipiente = rotulo(pnlRecipiente, "lblPesoRecipiente");
    lblTaraVara = rotulo(pnlRecipiente, "lblTaraVara");
    lblTaraTotalRecipiente = rotulo(pnlRecipiente, "lblTaraTotalRecipiente");
    lrc->addWidget(rotulo(pnlRecipiente, "lblRecipiente"), 0, 0);
    lrc->addWidget(cmbRecipiente, 0, 1);
    lrc->addWidget(rotulo(pnlRecipiente, "lblQtdeVara"), 0, 2);
    lrc->addWidget(edtQtdeVara, 0, 3);
    lrc->addWidget(lblPesoRecipiente, 1, 0);
    lrc->addWidget(lblTaraVara, 1, 1);
    lrc->addWidget(lblTaraTotalRecipiente, 1, 2);
    lt->addWidget(pnlRecipiente);
    grade->addWidget(taras, 2, 0);

    // Label reading and the message panel.
    pnlEtiqueta = painel(corpo, "pnlEtiqueta");
    auto* let = new QHBoxLayout(pnlEtiqueta);
    let->addWidget(rotulo(pnlEtiqueta, "lblEtiqueta"));
    Edit6 = edit(pnlEtiqueta, "Edit6");
    // Opened by "F12 - Manual " (a serial reader writes its codes here).
    Edit6->setEnabled(false);
    let->addWidget(Edit6, 1);
    pnlMensagem = painel(corpo, "pnlMensagem");
    auto* lm = new QHBoxLayout(pnlMensagem);
    lblMensagem = rotulo(pnlMensagem, "lblMensagem");
    lblMensagem->setWordWrap(true);
    lm->addWidget(lblMensagem);
    // Puts the label field above the message panel within the single grid cell of row 3, so that
    // the weight column can run alongside both.
    auto* direita = new QVBoxLayout;
    direita->addWidget(pnlEtiqueta);
    direita->addWidget(pnlMensagem);
    grade->addLayout(direita, 3, 0);

    // Totals: order, day, product.
    auto* totais = new QHBoxLayout;
    // Builds one panel of totals with a title row and three rows of caption, quantity and
    // kilograms. The object names are joined from prefix, row and key: for "OP" the last row holds
    // lblSaldoOP, qtdSaldoOP and kgSaldoOP. Code that fills in the values or captions depends on
    // this pattern, so a new row or key must follow it.
    auto painelTotal = [&](const char* nome, const QString& chave) {
        QFrame* p = painel(corpo, nome);
        auto* l = new QGridLayout(p);
        auto* titulo = rotulo(p, (QByteArray(nome) + "_Titulo").constData());
        l->addWidget(titulo, 0, 0, 1, 3);
        const char* linhas[] = {"Registrado", "Produzir", "Saldo"};
        for (int i = 0; i < 3; ++i) {
            // The joined name is a temporary that lives until the end of the statement, long
            // enough because rotulo copies it into the label.
            l->addWidget(rotulo(p, (QByteArray("lbl") + linhas[i] + chave.toLatin1()).constData()), i + 1, 0);
            l->addWidget(rotulo(p, (QByteArray("qtd") + linhas[i] + chave.toLatin1()).constData()), i + 1, 1);
            l->addWidget(rotulo(p, (QByteArray("kg") + linhas[i] + chave.toLatin1()).constData()), i + 1, 2);
        }
        totais->addWidget(p);
        return p;
    };
    pnlTotalOP = painelTotal("pnlTotalOP", QStringLiteral("OP"));
    pnlTotalDia = painelTotal("pnlTotalDia", QStringLiteral("DIA"));
    pnlTotalProduto = painelTotal("pnlTotalProduto", QStringLiteral("PRODUTO"));
    // Found by the name painelTotal has just given it. It is kept as a member because its text is
    // handled apart from the other two titles in traduzControles.
    lblTotalProduto = pnlTotalProduto->findChild<QLabel*>(QStringLiteral("pnlTotalProduto_Titulo"));
    grade->addLayout(totais, 4, 0, 1, 2);

    // Function keys.
    QFrame* teclas = painel(corpo, "pnlTeclas");
    auto* lk = new QGridLayout(teclas);
    SpeedButton10 = botao(teclas, "SpeedButton10");
    SpeedButton9 = botao(teclas, "SpeedButton9");
    SpeedButton8 = botao(teclas, "SpeedButton8");
    SpeedButton7 = botao(teclas, "SpeedButton7");
    B_Confirma = botao(teclas, "B_Confirma");
    SpeedButton6 = botao(teclas, "SpeedButton6");
    SpeedButton5 = botao(teclas, "SpeedButton5");
    SpeedButton4 = botao(teclas, "SpeedButton4");
    SpeedButton2 = botao(teclas, "SpeedButton2");
    SpeedButton11 = botao(teclas, "SpeedButton11");
    btnEstornarEtiquetas = botao(teclas, "btnEstornarEtiquetas");
    SpeedButton13 = botao(teclas, "SpeedButton13");
    CheckBox2 = caixa(teclas, "CheckBox2");
    // Two rows of seven, so every caption fits a 1024-pixel screen in each language.
    int tecla = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpeedButton10, SpeedButton9, SpeedButton8, SpeedButton7, B_Confirma, SpeedButton6, SpeedButton5,
             SpeedButton4, SpeedButton2, SpeedButton11, btnEstornarEtiquetas, SpeedButton13, CheckBox2}) {
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Quotient and remainder by 7 give row and column: B_Confirma at index 4 lands in row 0,
        // column 4, and SpeedButton4 at index 7 starts row 1. The last of the thirteen, index 12,
        // takes row 1, column 5.
        lk->addWidget(w, tecla / 7, tecla % 7);
        ++tecla;
    }
    pnlParar = new QFrame(teclas);
    pnlParar->setObjectName(QStringLiteral("pnlParar"));
    auto* lpa = new QHBoxLayout(pnlParar);
    lpa->setContentsMargins(0, 0, 0, 0);
    b_parar = botao(pnlParar, "b_parar");
    lpa->addWidget(b_parar);
    b_parar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Takes the one cell the loop leaves free, the seventh of the second row. A further entry in
    // the list above would land on the same cell.
    lk->addWidget(pnlParar, 1, 6);
    grade->addWidget(teclas, 5, 0, 1, 2);

    cxGrid1 = new QTableView(corpo);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    // Row height follows the table's font, with 6 pixels to spare, so it must be set again if the
    // font changes later.
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 6);
    // Columns are sized on every refresh (once per weighing): measure the rows in view and a few more, newest first,
    // not an order's whole history.
    cxGrid1->horizontalHeader()->setResizeContentsPrecision(50);
    grade->addWidget(cxGrid1, 6, 0, 1, 2);
    // The table's row is the only one given a stretch, so extra window height goes to the list of
    // weighings and not to the entry panels.
    grade->setRowStretch(6, 1);

    // A null stays blank. Without the test it would be converted to 0 and look like a recorded
    // weight of 0.000.
    const auto peso = [](const QVariant& v) { return v.isNull() ? QString() : formataMilhar(v.toDouble(), 3); };
    // Same rule for the piece number: a row without one shows nothing, not 0000.
    const auto numero = [](const QVariant& v) { return v.isNull() ? QString() : quatroDigitos(v); };
    // Seventeen columns, each with a field, an empty caption and an optional formatter. Captions
    // are assigned by index in traduzControles, so a column added or moved here needs the same
    // change there. A row without a date shows an empty cell, because an invalid date-time formats
    // to empty text.
    modeloGrade_ = new DatasetModel(
        principal,
        {{QStringLiteral("NUMERO"), QString(), numero},
         {QStringLiteral("PESO"), QString(), peso},
         {QStringLiteral("CODIGO_PRODUTO"), QString(), {}},
         {QStringLiteral("DESCRICAO_PRODUTO"), QString(), {}},
         {QStringLiteral("NUMERO_LOTE"), QString(), {}},
         {QStringLiteral("DESCRICAO_ESPECIE"), QString(), {}},
         {QStringLiteral("SIGLA_TIPIFICACAO"), QString(), {}},
         {QStringLiteral("DESCRICAO_QUALIDADE"), QString(), {}},
         {QStringLiteral("DESCRICAO_FORMA_ENTRADA"), QString(), {}},
         {QStringLiteral("ETIQUETA_RASTREABILIDADE"), QString(), {}},
         {QStringLiteral("USUARIO"), QString(), {}},
         {QStringLiteral("DATA_MOVIMENTO"), QString(),
          [](const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }},
         {QStringLiteral("DESCRICAO_RECIPIENTE"), QString(), {}},
         {QStringLiteral("PESO_RECIPIENTE"), QString(), peso},
         {QStringLiteral("QTDE_VARA"), QString(), {}},
         {QStringLiteral("TARA_TOTAL_VARA"), QString(), peso},
         {QStringLiteral("TARA_BALANCIM"), QString(), peso}},
        janela);
    // The view does not take ownership of its model, which is why the model was created with the
    // window as its last argument.
    cxGrid1->setModel(modeloGrade_);
}

// Sets texts only, so it can run again whenever the language changes. The first argument must be
// the window holding the controls, as the name searches start from it; the other arguments carry
// states that decide captions, so that a repeated call does not reset them.
void ControlesEstacao::traduzControles(QWidget* janela, bool f1Abrir, bool mostrado, const QString& colunaEtiqueta)
{
    B_ConfLeitor->setText(tr("&Leitor"));
    btnImpressora->setText(tr("&Impressora"));
    btnCarregarGRF->setText(tr("&Carregar GRF"));
    btnRetornarMateriaPrima->setText(tr("&Retornar Matéria-Prima"));
    btnOp->setText(tr("OP"));
    lblOrdemProducao->setText(tr("Ordem Produção"));
    lblTerminal->setText(tr("Terminal"));
    lblFormaEntrada->setText(tr("Forma Entrada"));
    const QString formas[] = {tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")};
    // Button i gets name i, relying on the numbers given when the group was filled.
    for (int i = 0; i < 4; ++i)
        grupoFormaEntrada->button(i)->setText(formas[i]);
    lblBalanca->setText(tr("Balança"));
    // The search goes down through all nested panels. The result is used directly, so a label
    // renamed in criaControles must be renamed here as well.
    janela->findChild<QLabel*>(QStringLiteral("lblEnderecamento"))->setText(tr("Endereçamento"));
    janela->findChild<QLabel*>(QStringLiteral("lblProduto"))->setText(tr("Produto <Ctrl+F3>"));
    janela->findChild<QLabel*>(QStringLiteral("lblLote"))->setText(tr("Lote<Ctrl+F2>"));
    janela->findChild<QLabel*>(QStringLiteral("lblEspecie"))->setText(tr("Espécie"));
    janela->findChild<QLabel*>(QStringLiteral("lblTipificacao"))->setText(tr("Tipificação"));
    janela->findChild<QLabel*>(QStringLiteral("lblQualidade"))->setText(tr("Qualidade"));
    janela->findChild<QLabel*>(QStringLiteral("lblNumeroCarcaca"))->setText(tr("Pesagem"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton12->setText(QStringLiteral("..."));
    janela->findChild<QLabel*>(QStringLiteral("lblBruto"))->setText(tr("Bruto"));
    janela->findChild<QLabel*>(QStringLiteral("lblTara"))->setText(tr("Tara"));
    janela->findChild<QLabel*>(QStringLiteral("lblIgual"))->setText(QStringLiteral("="));
    janela->findChild<QLabel*>(QStringLiteral("lblPeso"))->setText(tr("Peso"));
    Label28->setText(tr("Peso Confirmado!"));
    lblAguardando->setText(tr("Aguardando Pesagem ..."));
    CheckBox1->setText(tr("&Pesagem Automática"));
    ChkPesagemManual->setText(tr("Pesagem Manual"));
    b_Liga->setText(tr("Liga"));
    janela->findChild<QLabel*>(QStringLiteral("lblQuantidade"))->setText(tr("Quantidade"));
    lblTaraCarretilha->setText(tr("Tara Carretilha"));
    lblTaraGancheira->setText(tr("Tara Gancheira"));
    janela->findChild<QLabel*>(QStringLiteral("lblTaraBalancim"))->setText(tr("Tara Balancim"));
    chkGancheira->setText(tr("Gancheira"));
    chkBalancim->setText(tr("Balancim"));
    janela->findChild<QLabel*>(QStringLiteral("lblRecipiente"))->setText(tr("Recipiente"));
    janela->findChild<QLabel*>(QStringLiteral("lblQtdeVara"))->setText(tr("Varas"));
    janela->findChild<QLabel*>(QStringLiteral("lblEtiqueta"))->setText(tr("Etiqueta"));
    janela->findChild<QLabel*>(QStringLiteral("pnlTotalOP_Titulo"))->setText(tr("O.P."));
    janela->findChild<QLabel*>(QStringLiteral("pnlTotalDia_Titulo"))->setText(tr("Dia"));
    // The default title is written while the label is empty or the window has not been shown.
    // After that a title already there is kept, so a repeated call does not overwrite it.
    if (lblTotalProduto->text().isEmpty() || !mostrado)
        lblTotalProduto->setText(tr("Produto"));
    // The keys must be the ones passed to painelTotal. Only the captions are set; the qtd and kg
    // labels hold figures and are left alone.
    for (const char* chave : {"OP", "DIA", "PRODUTO"}) {
        janela->findChild<QLabel*>(QStringLiteral("lblRegistrado") + QLatin1String(chave))->setText(tr("Registrado"));
        janela->findChild<QLabel*>(QStringLiteral("lblProduzir") + QLatin1String(chave))->setText(tr("Produzir"));
        janela->findChild<QLabel*>(QStringLiteral("lblSaldo") + QLatin1String(chave))->setText(tr("Saldo"));
    }
    // F1 opens or closes the weighing with the same button, so the caption depends on the current
    // state passed in by the caller.
    SpeedButton10->setText(f1Abrir ? tr("F1-&Abrir") : tr("F1-E&ncerrar"));
    SpeedButton9->setText(tr("F2-P&roduto"));
    SpeedButton8->setText(tr("F3-&Espécie"));
    SpeedButton7->setText(tr("F4-&Tipif."));
    // The ampersand makes Alt with the following letter press the button. The function key named
    // in a caption is only text, and setting it binds no key.
    B_Confirma->setText(tr("F5 - &Confirma"));
    SpeedButton6->setText(tr("F6-&Qual."));
    SpeedButton5->setText(tr("F7-Pe&so"));
    SpeedButton4->setText(tr("F8-&Gancheira"));
    SpeedButton2->setText(tr("F9-&Tara"));
    SpeedButton11->setText(tr("F10-&Ultima"));
    btnEstornarEtiquetas->setText(tr("Alt+F10-Et&iq."));
    // The short captions of these two keys do not say that they reverse something, so the tool
    // tips spell it out.
    SpeedButton11->setToolTip(tr("Estorna última Pesagem"));
    btnEstornarEtiquetas->setToolTip(tr("Estornar Etiqueta Lida"));
    SpeedButton13->setText(tr("F11-&Lote"));
    CheckBox2->setText(tr("F12 - Manual "));
    b_parar->setText(tr("Alt+F12-Parar"));
    // Follows the column order of the model, seventeen entries for seventeen columns. The tenth,
    // index 9, belongs to ETIQUETA_RASTREABILIDADE and comes from the caller, so its wording can
    // differ between uses of these controls.
    const QStringList titulos = {
        tr("Número"),    tr("Peso"),         tr("Produto"),    tr("Descrição"),       tr("Lote"),
        tr("Espécie"),   tr("Tipificação"),  tr("Qualidade"),  tr("Forma Entrada"),   colunaEtiqueta,
        tr("Usuário"),   tr("Data"),         tr("Recipiente"), tr("Peso Recipiente"), tr("Varas"),
        tr("Tara Vara"), tr("Tara Balancim")};
    for (int i = 0; i < titulos.size(); ++i)
        modeloGrade_->setCaption(i, titulos[i]);
}
