/*
 * Lists the production orders of a line, date and process and opens the weighing station on one of
 * them. Changes of line, process, date or situation filter all end in B_LocalizaClick, which
 * closes the list, checks date and location, and opens the orders again through Quadro. Signals of
 * the datasets then set columns, buttons, memo and the selected grid row. Q_Linha must have its
 * current row first, because company, line and display options are read from it. While the station
 * is open, estacaoAberta_ keeps a selected grid row from moving the current order.
 */
#include "weighing/U_PesagemDesossa.h"

#include "entry/PesagemDesossa.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Clock.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_LoginLiberacaoPesagemDessosa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/U_PesagemDesossaImpressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeView>
#include <memory>

TF_PesagemDesossa* F_PesagemDesossa = nullptr;

namespace
{

// The value passes through double, so a null identifier is formatted like zero.
QString numero(const QVariant& v)
{
    return FormataMascara(QStringLiteral("0"), v.toDouble());
}

// A message box without an icon, like the platform's plain message.
void mensagem(QWidget* dono, const QString& texto)
{
    QMessageBox box(QMessageBox::NoIcon, dono->windowTitle(), texto, QMessageBox::Ok, dono);
    box.exec();
}

} // namespace

TF_PesagemDesossa::TF_PesagemDesossa(QWidget* parent) : TCF_PesagemDesossa(parent)
{
    // The qualified call names this class's version, the one a constructor would reach anyway.
    // v_utiliza_rendimento is still invalid here, so lblProgramada keeps its text until FormShow.
    TF_PesagemDesossa::retranslateUi();
    FormCreate();
}

TF_PesagemDesossa::~TF_PesagemDesossa()
{
    // The base windows delete the grid and datasets after this destructor: nothing of theirs may call back into
    // this half-destroyed board.
    cxGrid1->modelo()->corLinha = {};
    // Cuts the connections from each child to this board, including the lambdas that use it as
    // their context object. Signals between the children themselves stay connected.
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
    // Cleared only while it still names this board, so a newer board that has taken the global
    // stays registered.
    if (F_PesagemDesossa == this)
        F_PesagemDesossa = nullptr;
    // Deleted here, while the board's own members still exist. The station reaches this object
    // through F_PesagemDesossa, which has just been cleared.
    delete F_ControleParadaProducao;
    F_ControleParadaProducao = nullptr;
}

void TF_PesagemDesossa::FormCreate()
{
    TF_Single_Form5::FormCreate();
    F_ControleParadaProducao = new TF_ControleParadaProducao(this);
    // The grid model asks this callback for the colour of a row. It captures the board, which is
    // why the destructor empties it first.
    cxGrid1->modelo()->corLinha = [this](int linha) { return corDaLinha(linha); };

    // Connects a signal to a handler without parameters; the signal's own arguments are dropped.
    // The board is the context object, so the connection ends with it, and guarded wraps the
    // handler so that an Abort inside it stops there.
    auto liga = [this](auto* emissor, auto sinal, void (TF_PesagemDesossa::*metodo)()) {
        connect(emissor, sinal, this, [this, metodo] { guarded([this, metodo] { (this->*metodo)(); }); });
    };
    liga(btnIniciar, &QToolButton::clicked, &TF_PesagemDesossa::b_detalheClick);
    liga(btnParar, &QToolButton::clicked, &TF_PesagemDesossa::btnPararClick);
    liga(B_Encerra, &QToolButton::clicked, &TF_PesagemDesossa::B_EncerraClick);
    liga(B_EncerrarOP, &QToolButton::clicked, &TF_PesagemDesossa::B_EncerrarOPClick);
    liga(chkProgramada, &QCheckBox::clicked, &TF_PesagemDesossa::chkProgramadaClick);
    liga(chkIniciado, &QCheckBox::clicked, &TF_PesagemDesossa::chkProgramadaClick);
    liga(chkEncerrada, &QCheckBox::clicked, &TF_PesagemDesossa::chkProgramadaClick);
    liga(DataProducao, &QDateEdit::editingFinished, &TF_PesagemDesossa::DataProducaoExit);
    liga(DataProducao, &QDateEdit::dateChanged, &TF_PesagemDesossa::DataProducaoChange);
    liga(Q_Linha, &Dataset::afterScroll, &TF_PesagemDesossa::Q_LinhaAfterScroll);
    liga(Q_PesagemDesossa, &Dataset::afterOpen, &TF_PesagemDesossa::Q_PesagemDesossaAfterOpen);
    liga(Q_PesagemDesossa, &Dataset::afterScroll, &TF_PesagemDesossa::Q_PesagemDesossaAfterScroll);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex. Selecting
    // the default line from code therefore starts no search through this connection.
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int i) {
        guarded([&] {
            selecionaLinha(DBLookupComboBox2->itemData(i));
            DBLookupComboBox2CloseUp();
        });
    });
    connect(cmbProcessos, &QComboBox::activated, this, [this](int i) {
        guarded([&] {
            // preencheProcessos adds one entry per row in row order, so the list index is also the
            // row number of Q_Processo.
            Q_Processo->moveTo(i);
            cmbProcessosCloseUp();
        });
    });
    // Selecting a row makes its order current, except while the station is open: the station reads
    // the board's current row and would find another order under it.
    connect(cxGrid1, &GradeOrdens::linhaEscolhida, this, [this](int linha) {
        guarded([&] {
            if (!estacaoAberta_)
                Q_PesagemDesossa->moveTo(linha);
        });
    });
    connect(cxGrid1, &GradeOrdens::linhaDuploClique, this, [this](int linha) {
        guarded([&] {
            // The row is made current first, because b_detalheClick opens the station on the
            // current order and takes no row of its own.
            Q_PesagemDesossa->moveTo(linha);
            b_detalheClick();
        });
    });
}

void TF_PesagemDesossa::retranslateUi()
{
    TCF_PesagemDesossa::retranslateUi();
    setWindowTitle(tr("Entrada Produção"));
    // The setting is invalid until FormShow has read it. After that, a change of language repeats
    // the same choice of caption that FormShow makes.
    if (v_utiliza_rendimento.isValid())
        lblProgramada->setText(v_utiliza_rendimento.toDouble() == 1 ? tr("Programado") : tr("Pendente"));
}

QDate TF_PesagemDesossa::dataProducao() const
{
    return DataProducao->date();
}

QVariant TF_PesagemDesossa::linhaAtual(const QString& campo) const
{
    // Without a current line the result is a null variant. Callers convert it, so flags read as 0
    // and texts as empty, which hides the optional controls.
    return Q_Linha->hasCurrent() ? Q_Linha->value(campo) : QVariant();
}

QVariant TF_PesagemDesossa::ordemAtual(const QString& campo) const
{
    // B_LocalizaClick closes the orders while it searches, so the open state is tested before the
    // current row. Callers then get null instead of a value from a closed dataset.
    return Q_PesagemDesossa->isOpen() && Q_PesagemDesossa->hasCurrent() ? Q_PesagemDesossa->value(campo) : QVariant();
}

void TF_PesagemDesossa::showEvent(QShowEvent* e)
{
    TCF_PesagemDesossa::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window. Together with mostrado_, which is not reset, this makes FormShow run on the first
    // real showing.
    if (!mostrado_ && !e->spontaneous()) {
        mostrado_ = true;
        guarded([this] { FormShow(); });
    }
}

void TF_PesagemDesossa::done(int r)
{
    // A closed board (also a non-modal one that the module keeps until it unloads) watches no more for idleness.
    F_ControleParadaProducao->encerraMonitoramento();
    TCF_PesagemDesossa::done(r);
}

void TF_PesagemDesossa::FormShow()
{
    // The leading colons reach the global function, which the member of the same name would
    // otherwise hide.
    NomeTerminal = ::NomeTerminal().toUpper();

    // Lines are opened, listed and positioned before the calls below, since AjustarLinha and both
    // location queries take their line or company from the current row of Q_Linha.
    Quadro->abrirLinhas(LerConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")), UsuarioBanco());
    preencheLinhas();
    linhaPadrao_ = Quadro->linhaPadrao(EmpresaAtual());
    selecionaLinha(linhaPadrao_);

    AjustarLinha();
    UsandoLocalProducao = LerProducaoPorLocal();
    // Zero means that the company does not work by location. With location control on, -1 is the
    // value that the search and the station refuse as a user without a location.
    LocalProducao = UsandoLocalProducao ? LerLocalProducaoUsuario() : 0;

    // The server's day, the one the date is checked against: a local clock ahead of the server would open the
    // board on a refused date.
    {
        // Blocked so that setting the date does not search by itself. The explicit call below
        // searches once, also when the field already held this day and would have sent no signal.
        const QSignalBlocker bloqueio(DataProducao);
        DataProducao->setDate(DataHoraServidor().date());
    }
    // A refused search leaves the rest of the opening to run.
    guarded([this] { DataProducaoChange(); });

    v_utiliza_rendimento = LerConfiguracao(QStringLiteral("utiliza_rendimento"));
    const bool rendimento = v_utiliza_rendimento.toDouble() == 1;
    B_Encerra->setVisible(!rendimento);
    cxGrid1->setColunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP"), rendimento);
    lblProgramada->setText(rendimento ? tr("Programado") : tr("Pendente"));
    lblIniciada->setVisible(rendimento);

    // Q_Parametros is opened by the search above, so this test has to come after it. If the search
    // stopped early and the dataset is not open, the panel stays hidden and no stop monitoring
    // starts.
    pnlParar->setVisible(Q_Parametros->isOpen() && Q_Parametros->hasCurrent() &&
                         Q_Parametros->value(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toInt() == 1);
    organizaBarra();
    // isHidden looks at the panel's own flag, whereas isVisible would also depend on its parents
    // being on screen already.
    if (!pnlParar->isHidden())
        F_ControleParadaProducao->gerenciarParada(TPrograma::EntradaProducao, linhaPadrao_.toDouble());
}

// Adds one entry per row of Q_Linha in row order, so list index and row number are the same.
// selecionaLinha depends on this when it uses one index for both.
void TF_PesagemDesossa::preencheLinhas()
{
    const QSignalBlocker bloqueio(DBLookupComboBox2);
    DBLookupComboBox2->clear();
    for (int i = 0; i < Q_Linha->recordCount(); ++i) {
        const auto& valores = Q_Linha->rows()[i].values;
        DBLookupComboBox2->addItem(valores[Q_Linha->indexOf(QStringLiteral("DESCRICAO"))].toString(),
                                   valores[Q_Linha->indexOf(QStringLiteral("ID_LINHA_PRODUCAO"))]);
    }
}

void TF_PesagemDesossa::selecionaLinha(const QVariant& idLinha)
{
    if (Q_Linha->isEmpty())
        return;
    // The lookup goes in two steps: first by variant, then by number, so that an identifier held
    // in a different numeric type still matches. A null identifier matches neither and ends on
    // index 0, the first line.
    int indice = idLinha.isNull() ? -1 : DBLookupComboBox2->findData(idLinha);
    if (indice < 0) {
        for (int i = 0; i < DBLookupComboBox2->count(); ++i)
            if (DBLookupComboBox2->itemData(i).toDouble() == idLinha.toDouble() && !idLinha.isNull())
                indice = i;
    }
    // A default line the user may not work on leaves the list on its first line.
    if (indice < 0)
        indice = 0;
    {
        const QSignalBlocker bloqueio(DBLookupComboBox2);
        DBLookupComboBox2->setCurrentIndex(indice);
    }
    // List and dataset get the same index. Moving one without the other would search the orders of
    // a line different from the one displayed.
    Q_Linha->moveTo(indice);
}

// Refills the list for the current line and selects its first process in both list and dataset.
// With no rows, neither is moved. Signals are blocked because the caller decides when to search.
void TF_PesagemDesossa::preencheProcessos()
{
    const QSignalBlocker bloqueio(cmbProcessos);
    cmbProcessos->clear();
    for (int i = 0; i < Q_Processo->recordCount(); ++i) {
        const auto& valores = Q_Processo->rows()[i].values;
        cmbProcessos->addItem(valores[Q_Processo->indexOf(QStringLiteral("DESCRICAO_PROCESSO"))].toString(),
                              valores[Q_Processo->indexOf(QStringLiteral("ID_PROCESSO"))]);
    }
    if (cmbProcessos->count() > 0) {
        cmbProcessos->setCurrentIndex(0);
        Q_Processo->moveTo(0);
    }
}

void TF_PesagemDesossa::Q_LinhaAfterScroll()
{
    // The controls follow the new line before the stop control is told about it. With the stop
    // panel hidden the stop control is not informed.
    AjustarLinha();
    if (!pnlParar->isHidden() && Q_Linha->hasCurrent())
        F_ControleParadaProducao->atualizaLinhaProducao(linhaAtual(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble());
}

// Shows or hides what depends on the options of the current line. It does not search by itself. A
// line without production steps hides the process list, and B_LocalizaClick then filters with
// process 0 even if Q_Processo still holds rows of an earlier line.
void TF_PesagemDesossa::AjustarLinha()
{
    const bool etapas = linhaAtual(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1;
    lblProcesso->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    if (etapas) {
        Quadro->abrirProcessos(linhaAtual(QStringLiteral("ID_LINHA_PRODUCAO")));
        preencheProcessos();
    }
    cxGrid1->setColunaVisivel(QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                              linhaAtual(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")).toInt() == 1);
    pnlFiltraSituacao->setVisible(linhaAtual(QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I"));
}

bool TF_PesagemDesossa::LerProducaoPorLocal()
{
    return QuadroProducao::LerProducaoPorLocal(linhaAtual(QStringLiteral("CODIGO_EMPRESA")));
}

int TF_PesagemDesossa::LerLocalProducaoUsuario()
{
    return QuadroProducao::LerLocalProducaoUsuario(linhaAtual(QStringLiteral("CODIGO_EMPRESA")), UsuarioBanco());
}

bool TF_PesagemDesossa::dataFutura() const
{
    // Compares with the server's day, read again on each call, so a board left open past midnight
    // accepts the new day.
    return dataProducao() > DataHoraServidor().date();
}

QString TF_PesagemDesossa::mensagemSemLocal() const
{
    return tr("Nenhum \"Local de Produção\" cadastrado para o usuário ") + UsuarioBanco() + QStringLiteral(".") +
           QStringLiteral("\n") + tr(" Informe o Local de Produção nos Parâmetros para continuar !");
}

// Runs the whole search. Its order matters: refusals first, then the parameters of the line's
// company, then the filter built from controls and parameters, and last the scale settings that
// the station will read. Abort leaves the method, so nothing after a refusal runs.
void TF_PesagemDesossa::B_LocalizaClick()
{
    TCF_PesagemDesossa::B_LocalizaClick();
    // Tested before the list is closed below, so a refused date does not reach the statements that
    // empty the grid.
    if (dataFutura()) {
        recusaData();
        Abort();
    }
    // List, memo and start button are cleared before the location test. A user refused there is
    // left with an empty board instead of the orders of the previous search.
    Q_PesagemDesossa->close();
    cxGrid1->recarregar();
    DBMemo1->clear();
    btnIniciar->setEnabled(false);
    if (UsandoLocalProducao && LocalProducao == -1) {
        QMessageBox::critical(this, windowTitle(), mensagemSemLocal());
        Abort();
    }

    Quadro->abrirParametros(linhaAtual(QStringLiteral("CODIGO_EMPRESA")));
    // A missing parameter row counts as 0, which hides the terminal name and passes no terminal
    // control to the filter.
    const int controla =
        Q_Parametros->hasCurrent() ? Q_Parametros->value(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt() : 0;
    lblTerminal->setVisible(controla != 0);
    txtTerminal->setVisible(controla != 0);

    FiltroOrdens f;
    f.idLinhaProducao = linhaAtual(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble();
    f.data = dataProducao();
    f.idLocalProducao = LocalProducao;
    f.terminal = NomeTerminal;
    f.controlaProducaoTerminal = controla;
    // The process counts only while its list is shown and has a current row; otherwise the filter
    // receives 0.
    f.idProcesso = !cmbProcessos->isHidden() && Q_Processo->hasCurrent()
                       ? Q_Processo->value(QStringLiteral("ID_PROCESSO")).toDouble()
                       : 0;
    // The three marks are copied in either case. This flag tells the query whether the panel that
    // offers them is shown for the line.
    f.filtraSituacao = !pnlFiltraSituacao->isHidden();
    f.programada = chkProgramada->isChecked();
    f.ativa = chkIniciado->isChecked();
    f.desativada = chkEncerrada->isChecked();
    Quadro->abrirOrdens(f);
    btnIniciar->setEnabled(!Q_PesagemDesossa->isEmpty());

    parametro_balanca = 0;
    // Looks for scale settings of this company and terminal. Without them parametro_balanca stays
    // 0 and weights use two decimals; a row whose NUMERO_DECIMAIS is null also gives two.
    if (Quadro->abrirParametroBalanca(linhaAtual(QStringLiteral("CODIGO_EMPRESA")), NomeTerminal)) {
        parametro_balanca = 1;
        const QVariant decimais = Q_Parametro_Balanca->value(QStringLiteral("NUMERO_DECIMAIS"));
        numero_decimais = decimais.isNull() ? 2 : decimais.toDouble();
    } else {
        numero_decimais = 2;
    }
    // Called directly so that it also runs when no settings row was found, which empties the
    // alias. It reads the visibility of txtTerminal and so must follow the lines that set it.
    Q_Parametro_BalancaAfterOpen();
    cxGrid1->setColunaVisivel(QStringLiteral("QUANTIDADE"),
                              linhaAtual(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")).toInt() == 1);
}

void TF_PesagemDesossa::Q_Parametro_BalancaAfterOpen()
{
    // The alias is kept in the field even while its text box is hidden, because the station takes
    // it from there.
    AliasTerminal = Q_Parametro_Balanca->hasCurrent()
                        ? Q_Parametro_Balanca->value(QStringLiteral("NOME_ALIAS")).toString()
                        : QString();
    if (!txtTerminal->isHidden())
        txtTerminal->setText(AliasTerminal);
}

// Arranges the grid for the TIPO_PROCESSO of the current line. "D" shows slaughter date and plate.
// "I" reloads the grid with DESC_QUEBRA, replaces the three columns of the PCP table by
// SITUACAO_OP and offers B_EncerrarOP. Another type gets the PCP columns without date, plate or
// that button.
void TF_PesagemDesossa::Q_PesagemDesossaAfterOpen()
{
    const QString tipo = linhaAtual(QStringLiteral("TIPO_PROCESSO")).toString();
    cxGrid1->setColunaVisivel(QStringLiteral("DATA_ABATE"), tipo == QLatin1String("D"));
    cxGrid1->setColunaVisivel(QStringLiteral("PLACA"), tipo == QLatin1String("D"));
    const bool industrial = tipo == QLatin1String("I");
    cxGrid1->recarregar(industrial ? QStringLiteral("DESC_QUEBRA") : QString());
    cxGrid1->setColunaVisivel(QStringLiteral("ID_TABELA_PCP"), !industrial);
    cxGrid1->setColunaVisivel(QStringLiteral("DESCRICAO_TABELA_PCP"), !industrial);
    cxGrid1->setColunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP"), !industrial);
    cxGrid1->setColunaVisivel(QStringLiteral("SITUACAO_OP"), industrial);
    B_EncerrarOP->setVisible(industrial);
}

void TF_PesagemDesossa::Q_PesagemDesossaAfterScroll()
{
    // Printing is offered for situation "A". Without a current order the text is empty, so the
    // button goes off and the memo is cleared.
    b_imprime->setEnabled(ordemAtual(QStringLiteral("SITUACAO")).toString() == QLatin1String("A"));
    DBMemo1->setPlainText(ordemAtual(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).toString());
    cxGrid1->selecionaLinha(Q_PesagemDesossa->recNo());
}

QColor TF_PesagemDesossa::corDaLinha(int linha) const
{
    const auto& rows = Q_PesagemDesossa->rows();
    // The grid may ask for a row that the dataset no longer has, for example around a search. An
    // invalid colour then leaves the row with its default look.
    if (linha < 0 || linha >= int(rows.size()))
        return {};
    const auto& v = rows[linha].values;
    // corOrdem decides from both situations and the yield setting; here its answer is only mapped
    // to a colour. Both columns have to be in the query, as their indexes are used directly.
    switch (corOrdem(v[Q_PesagemDesossa->indexOf(QStringLiteral("SITUACAO"))].toString(),
                     v[Q_PesagemDesossa->indexOf(QStringLiteral("SITUACAO_TABELA_PCP"))].toString(),
                     v_utiliza_rendimento)) {
    case CorOrdem::Cinza:
        return QColor(0x80, 0x80, 0x80);
    case CorOrdem::Preto:
        return QColor(Qt::black);
    case CorOrdem::Verde:
        return QColor(0x00, 0x80, 0x00);
    case CorOrdem::Padrao:
        break;
    }
    return {};
}

void TF_PesagemDesossa::recusaData()
{
    // The focus that the message itself takes from the date field is not a new exit from it.
    recusandoData_ = true;
    // The flag is cleared on leaving the method, after the message and after setFocus, also when
    // an exception ends it.
    const auto fim = qScopeGuard([this] { recusandoData_ = false; });
    QMessageBox::critical(this, windowTitle(), tr("Data ordem não pode ser maior que a atual !"));
    DataProducao->setFocus();
}

void TF_PesagemDesossa::DataProducaoExit()
{
    // Leaving the field does no search, since dateChanged has already started one. It repeats the
    // refusal while the date is still in the future, except during the message of a running
    // refusal.
    if (recusandoData_ || !dataFutura())
        return;
    recusaData();
}

void TF_PesagemDesossa::DataProducaoChange()
{
    B_LocalizaClick();
}

void TF_PesagemDesossa::DBLookupComboBox2CloseUp()
{
    B_LocalizaClick();
}

void TF_PesagemDesossa::cmbProcessosCloseUp()
{
    B_LocalizaClick();
}

void TF_PesagemDesossa::chkProgramadaClick()
{
    B_LocalizaClick();
}

// Creates the station, registers it in the global, checks that the order may be weighed and runs
// the window modally. The scope guard libera covers every way out, the two refusals included: it
// deletes the station and searches again so that the board shows the new situation.
void TF_PesagemDesossa::b_detalheClick()
{
    // The host's application object serves as parent if it is a widget; otherwise the board does.
    QWidget* dono = qobject_cast<QWidget*>(ModuleApplication());
    F_PesagemDesossaDetalhe = new TF_PesagemDesossaDetalhe(dono ? dono : this);
    // A host that unloads the module while the station is open destroys both windows inside the station's loop:
    // neither may be touched afterwards.
    QPointer<TF_PesagemDesossaDetalhe> estacao(F_PesagemDesossaDetalhe);
    QPointer<TF_PesagemDesossa> quadro(this);
    const auto libera = qScopeGuard([estacao, quadro] {
        // If the station was destroyed inside its own loop, the tracked pointer is null and the
        // delete does nothing. The global is cleared only while it matches the tracked pointer.
        if (F_PesagemDesossaDetalhe == estacao.data())
            F_PesagemDesossaDetalhe = nullptr;
        delete estacao.data();
        // A board closed meanwhile (a logoff at a stop) searches no more.
        if (quadro && quadro->isVisible())
            guarded([quadro] { quadro->B_LocalizaClick(); });
    });
    // With no current order the text is empty, so this test refuses that case as well.
    if (ordemAtual(QStringLiteral("SITUACAO_TABELA_PCP")).toString() != QLatin1String("Iniciada")) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. "));
        return;
    }
    if (UsandoLocalProducao && LocalProducao == -1) {
        QMessageBox::critical(this, windowTitle(), mensagemSemLocal());
        return;
    }
    estacaoAberta_ = true;
    // Declared after libera and therefore run before it: estacaoAberta_ is already false when
    // libera searches again. It holds the tracked pointer because the board may be gone by then.
    const auto fim = qScopeGuard([quadro] {
        if (quadro)
            quadro->estacaoAberta_ = false;
    });
    estacao->exec();
}

void TF_PesagemDesossa::B_EncerraClick()
{
    if (!Q_PesagemDesossa->isOpen() || !Q_PesagemDesossa->hasCurrent())
        return;
    // Read before the modal login, so the order that gets closed is the one that was current at
    // the click.
    const double ordem = ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    auto login = std::make_unique<TF_LoginLiberacaoPesagemDessosa>(this);
    login->exec();
    if (!login->Conected)
        return;
    // Copied before reset destroys the login window that owns it. The closing receives two users:
    // the one connected to the database and the supervisor who released it.
    const QString supervisor = login->Username;
    login.reset();
    if (QuadroProducao::encerrarOrdem(ordem, UsuarioBanco(), relogioLocal(), supervisor) ==
        QuadroProducao::Encerramento::JaEncerrada) {
        mensagem(this, tr("Ordem Já Encerrada ou Finalizada Automaticamente!"));
        return;
    }
    // The closed order shows as closed at once (a stale row would offer closing it again).
    B_LocalizaClick();
}

QString TF_PesagemDesossa::ConferirSituacaoOP()
{
    return QuadroProducao::ConferirSituacaoOP(ordemAtual(QStringLiteral("ID_TABELA_PCP")).toDouble());
}

void TF_PesagemDesossa::FinalizarEntradaOP()
{
    // Uses the server's time for the record and searches afterwards, so the list shows the
    // finished order's new situation.
    QuadroProducao::FinalizarEntradaOP(ordemAtual(QStringLiteral("ID_TABELA_PCP")).toDouble(),
                                       QStringLiteral("Produção Finalizada"), UsuarioBanco(), DataHoraServidor());
    B_LocalizaClick();
}

// Finishes the entry of the current order after three checks: the operator's answer, the situation
// in the database against the one on screen, and that it is "Iniciada". If the row shows
// "Iniciada" and the database something else, the board is refreshed and nothing is written. If
// both agree on another situation, an error is shown.
void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (!Q_PesagemDesossa->isOpen() || !Q_PesagemDesossa->hasCurrent())
        return;
    const QString op = numero(ordemAtual(QStringLiteral("ID_TABELA_PCP")));
    if (QMessageBox::question(this, windowTitle(),
                              tr("Deseja desativar a Entrada da Produção da O.P. ") + op + QStringLiteral(" ? "),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString situacao = ordemAtual(QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    if (ConferirSituacaoOP() != situacao) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Atenção!") + tr("A OP ") + op +
                                 tr(" pode ter sido alterada por outro programa e não está com a situação correta! "
                                    "Para prosseguir é necessário atualizar a tela."));
        B_LocalizaClick();
        return;
    }
    if (situacao != QLatin1String("Iniciada")) {
        QMessageBox::critical(this, windowTitle(),
                              tr("Atenção! A O. P. ") + op + tr(" não esta iniciada. Por favor, verifique!"));
        return;
    }
    FinalizarEntradaOP();
}

void TF_PesagemDesossa::btnPararClick()
{
    if (pnlParar->isHidden())
        return;
    // The stop is tied to the current order; without one the identifier is 0.
    F_ControleParadaProducao->setIdTabelaPCP(ordemAtual(QStringLiteral("ID_TABELA_PCP")).toDouble());
    F_ControleParadaProducao->ativaParadaProducao();
}

void TF_PesagemDesossa::b_imprimeClick()
{
    std::unique_ptr<TF_PesagemDesossaImpressao> f(new TF_PesagemDesossaImpressao(this));
    // The parameters are filled before exec. The order comes from the current row, the date from
    // the board's date field.
    f->parametros.codigoEmpresa = ordemAtual(QStringLiteral("CODIGO_EMPRESA"));
    f->parametros.ordemProducao = ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO"));
    f->parametros.dataDesossa = dataProducao();
    f->exec();
}
