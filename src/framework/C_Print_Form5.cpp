/*
 * Runs the actions of a report window: preview, printing and export to spreadsheet or PDF. The
 * preview, print and export buttons go through clique, which calls the handler the derived window
 * has stored and uses BotaoClicado to refuse a second click until that handler returns. Such a
 * handler can then call Preview, imprime or one of the exportar methods with its report or
 * dataset. The file exports share one path: ask before overwriting, write under an hourglass
 * cursor, then report the result.
 */
#include "framework/C_Print_Form5.h"

#include "framework/PintorRelatorio.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "framework/core/PlanilhaXlsx.h"
#include "platform/Guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace
{

// Shows the wait cursor for the lifetime of a block. The destructor restores it on an early return
// or an exception too, and each override needs its matching restore because Qt stacks them.
struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : FormularioBase(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setKeyPreview(true);
    criaBarraFerramentas();
    B_Visualiza = criaBotao(QStringLiteral("B_Visualiza"));
    B_Imprime = criaBotao(QStringLiteral("B_Imprime"));
    B_Exportar = criaBotao(QStringLiteral("B_Exportar"));
    B_Envia = criaBotao(QStringLiteral("B_Envia"));
    adicionaDivisor();
    B_Sair = criaBotao(QStringLiteral("B_Sair"));
    // Hidden by default; a window that offers these actions has to show the buttons itself.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu, and Qt activates a shortcut only for an action added to a widget;
    // without this Escape would not close the window.
    addAction(Sair1);

    // Let pending messages run before the derived window goes on creating itself.
    QCoreApplication::processEvents();
    // The member is read at click time, so a derived window may set or replace its handler after
    // this constructor has finished.
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { clique(EventoVisualizaFilho, B_Visualiza); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { clique(EventoImprimeFilho, B_Imprime); });
    // Adapts a handler without arguments to what clique expects. The wrapper itself is never
    // empty, so the test for a missing handler has to be made inside it.
    connect(B_Exportar, &QToolButton::clicked, this,
            [this] { clique([this](QObject*) { EventoExportarFilho ? EventoExportarFilho() : void(); }, B_Exportar); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { close(); }); });
    connect(Sair1, &QAction::triggered, this, [this] { guarded([this] { close(); }); });
    TF_Print_Form5::retranslateUi();
}

void TF_Print_Form5::retranslateUi()
{
    setWindowTitle(tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Exportar->setText(tr("E&xportar"));
    B_Envia->setText(tr("&Envia"));
    B_Envia->setToolTip(tr("Enviar E-mail"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Sair1->setText(tr("&Sair"));
}

// Common path of the report buttons. An unset handler makes the click do nothing instead of
// throwing std::bad_function_call.
void TF_Print_Form5::clique(const std::function<void(QObject*)>& evento, QObject* sender)
{
    guarded([&] {
        limpaControleAtivo();
        if (BotaoClicado || !evento)
            return; // a second click while a report runs does nothing
        BotaoClicado = true;
        // Clears the flag even when the handler throws; otherwise the buttons would stay dead
        // until the window is created again.
        const auto libera = qScopeGuard([this] { BotaoClicado = false; });
        evento(sender);
    });
}

bool TF_Print_Form5::FormKeyDown(QKeyEvent* e)
{
    return enterComoTab(e, /*memoRecebeEnter=*/true, /*editorGradeRecebeEnter=*/false);
}

void TF_Print_Form5::Preview(QObject*, PintorRelatorio* report)
{
    // The window is deleted as soon as Execute returns, so Execute has to block until the preview
    // is closed.
    std::unique_ptr<TF_Preview> previa(new TF_Preview(this));
    previa->Execute(report);
}

void TF_Print_Form5::imprime(PintorRelatorio* report)
{
    // Declared before the dialog, which keeps a pointer to it and writes the operator's choices
    // into it; report->imprime then receives those same settings.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(report->documento().titulo);
    QPrintDialog dialogo(&impressora, this);
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintShowPageSize);
    // The page count is taken with the printer's settings as they are before the dialog opens. A
    // report with 0 pages still gives the range 1 to 1, as a maximum below the minimum would make
    // no sense.
    dialogo.setMinMax(1, std::max(1, report->paginas(&impressora)));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Created after the dialog has closed, so the operator picks a printer with the normal cursor.
    Ampulheta ampulheta;
    report->imprime(&impressora);
}

// A path with no file passes without a question. No is the default button, so pressing Enter by
// habit keeps the existing file.
bool TF_Print_Form5::podeSobrescrever(const QString& caminho)
{
    if (!QFileInfo::exists(caminho))
        return true;
    return QMessageBox::warning(this, windowTitle(),
                                tr("O Arquivo informado já existe. ") + u'\n' +
                                    tr("Deseja sobrescrever o arquivo existente?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TF_Print_Form5::exportar_excel2(const Dataset* Q_Registro, const QString& caminho)
{
    if (!podeSobrescrever(caminho))
        return;
    // Failures derived from std::exception are shown here and end the export. The hourglass lives
    // inside the try block, so the cursor is already restored when the message appears.
    try {
        Ampulheta ampulheta;
        GravaPlanilha(*Q_Registro, caminho);
    } catch (const std::exception& e) {
        QMessageBox::information(this, windowTitle(),
                                 tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                    "Office ou OpenOffice.") +
                                     u'\n' + QString::fromUtf8(e.what()));
        return;
    }
    if (QMessageBox::question(this, tr(".:: Processo Concluído ::."),
                              tr("Exportação concluída! ") + u'\n' + tr("Deseja visualizar a planilha?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        abrePlanilha(caminho);
}

// Unlike exportar_excel2, it lets an exception from the writing go on to the caller, in which case
// the success message is skipped.
void TF_Print_Form5::exportar_pdf(PintorRelatorio* ppRelatorio, const QString& caminho)
{
    if (!podeSobrescrever(caminho))
        return;
    {
        // The inner block ends the hourglass before the message box opens.
        Ampulheta ampulheta;
        ppRelatorio->gravaPdf(caminho);
    }
    QMessageBox::information(this, windowTitle(), tr("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_excel(const Dataset* Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!podeSobrescrever(caminho))
        return;
    {
        Ampulheta ampulheta;
        OpcoesPlanilha o;
        // Passes the caller's column count and two format options, where exportar_excel2 writes
        // with the defaults.
        o.colunas = NumeroTotalColunas;
        o.textoConvertido = true;
        o.larguraAjustada = true;
        GravaPlanilha(*Q_Registro, caminho, o);
    }
    QMessageBox::information(this, windowTitle(), tr("Relatório exportado com sucesso"));
}

// The dialog receives plain pointers, so dataset and report must stay alive until exec() returns.
void TF_Print_Form5::exportar_relatorio(const Dataset* Q_Registro, PintorRelatorio* ppRelatorio, int NumeroTotalColunas)
{
    std::unique_ptr<TF_RelatorioExportar> f(new TF_RelatorioExportar(this));
    f->Q_Registro = Q_Registro;
    f->ppRelatorio = ppRelatorio;
    f->NumeroTotalColunas = NumeroTotalColunas;
    f->exec();
}

void TF_Print_Form5::abrePlanilha(const QString& caminho)
{
    // The path is made absolute first because a relative one would give a URL with no fixed
    // location. A true result means the desktop accepted the request, not that the program has
    // loaded the file.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath())))
        return;
    QMessageBox::warning(this, tr(".:: Advertência ::."),
                         tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") + u'\n' +
                             tr("Verifique se algum destes softwares estão instalado!"));
}
