/*
 * Produces a batch of labels on a worker thread with its own database connection: box number,
 * validation, stock records, print and screen refresh for each label. TGeraEtiquetaTesteira is the
 * thread; its run() opens the connection and gives a GeradorEtiqueta the label data and the
 * callbacks that reach the interface thread. Execute() drives the steps, which share the member
 * `etiqueta` and the flags validouEtq and etiquetaImpressa. Template layouts are printed by
 * ImprimirEtiquetaZPL(), classic ones are composed and sent here, and desfazerEtiqueta() takes
 * back the database records of a classic label that failed.
 */
#include "labels/core/U_GeraEtiquetaProducao.h"

#include "entry/core/FuncoesBanco.h"
#include "labels/core/ComposicaoClassica.h"
#include "labels/core/U_EtiquetaZPL.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/Rotinas.h"
#include "suite/RotinasEstoque.h"
#include "suite/RotinasEtiqueta.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace
{

const QString kPrg = QStringLiteral("/*PRG #8214*/ ");
// The text the platform gives an aborted operation; the generator reports it for an inactive layout.
const QString kOperacaoAbortada = QStringLiteral("Operation aborted");

QString tr(const char* texto)
{
    return QCoreApplication::translate("GeradorEtiqueta", texto);
}

QString idTexto(double id)
{
    return FormataNumero(id);
}

// Null, empty text and blanks count as empty; the number 0 does not, since its text is "0".
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

// One mutex for the whole process, shared by the generators that print without the spool. A
// function-local static is initialised once even when several threads make the first call
// together.
QMutex& TFixCriticalSection()
{
    // Never freed: a generator may still hold it while the process ends.
    static QMutex* secao = new QMutex;
    return *secao;
}

GeradorEtiqueta::GeradorEtiqueta(const TEtiqueta& etq, bool etqInterna, Database& db, SincroniaGerador sincronia)
    : etiqueta(etq), db_(db), sincronia_(std::move(sincronia))
{
    // An internal label runs as a single pass, with the requested count moved aside: 50 labels
    // become one iteration, and the template receives 50 as QUANTIDADE_ETIQUETAS. For other labels
    // the internal-only settings are dropped, so leftovers in the caller's data have no effect.
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        etiqueta.Q_ParametrosAdicionais.reset();
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty())
        dataBaseNameThread = QStringLiteral("data_base");
}

// ---- UI-thread steps ----

void GeradorEtiqueta::naInterface(const std::function<void()>& passo)
{
    // Without an executor the step runs on the calling thread. An executor must return after the
    // step has run and not before, because some steps, such as those of reabrir() and
    // exibirMensagemSincronizada(), capture local variables by reference.
    if (sincronia_.executar)
        sincronia_.executar(passo);
    else
        passo();
}

void GeradorEtiqueta::exibirMensagemSincronizada()
{
    const QString texto = mensagemSincronizada;
    const int fonte = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    naInterface([&] {
        if (sincronia_.mensagem)
            sincronia_.mensagem(texto, fonte, som);
        else
            qWarning().noquote() << "Gerador de etiquetas:" << texto;
    });
}

void GeradorEtiqueta::mensagemErro(const QString& texto, int fonte)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = fonte;
    disparaSomErro = true;
    exibirMensagemSincronizada();
}

void GeradorEtiqueta::iniciarStatus()
{
    if (!etiqueta.BarraStatus)
        return;
    const QString texto = tr("Etiquetas : 1 de %1").arg(etiqueta.qtdEtiquetas);
    // A QPointer becomes null when its object is destroyed, so closing the window during a run
    // turns the step into nothing. The test is made inside the step, on the thread where widgets
    // are destroyed; testing earlier would leave a gap in between.
    QPointer<QObject> barra = etiqueta.BarraStatus;
    naInterface([barra, texto] {
        if (!barra)
            return;
        // The methods are called by name, so this code does not depend on the class of the status
        // bar.
        QMetaObject::invokeMethod(barra, "clearMessage");
        QMetaObject::invokeMethod(barra, "showMessage", Q_ARG(QString, texto));
    });
}

void GeradorEtiqueta::iniciarProgresso()
{
    if (!etiqueta.BarraProgressao)
        return;
    QPointer<QObject> barra = etiqueta.BarraProgressao;
    const int maximo = etiqueta.qtdEtiquetas;
    naInterface([barra, maximo] {
        if (!barra)
            return;
        barra->setProperty("maximum", maximo);
        barra->setProperty("value", 0);
    });
}

void GeradorEtiqueta::avancarProgresso()
{
    if (!etiqueta.BarraProgressao)
        return;
    QPointer<QObject> barra = etiqueta.BarraProgressao;
    naInterface([barra] {
        // Reading and raising the value happen in the same interface step, so the bar itself is
        // the counter and no copy is kept here.
        if (barra)
            barra->setProperty("value", barra->property("value").toInt() + 1);
    });
}

void GeradorEtiqueta::mostrarContagem()
{
    if (!etiqueta.BarraStatus)
        return;
    QPointer<QObject> barra = etiqueta.BarraStatus;
    const QString texto =
        tr("Etiquetas Impressas: %1 de %2").arg(etiqueta.iteracaoEtiquetas).arg(etiqueta.qtdEtiquetas);
    naInterface([barra, texto] {
        if (barra)
            QMetaObject::invokeMethod(barra, "showMessage", Q_ARG(QString, texto));
    });
}

void GeradorEtiqueta::reabrir(const std::function<void()>& consulta, const QString& falha)
{
    if (!consulta)
        return;
    bool falhou = false;
    // Exceptions are stopped inside the step, because it may run from the interface's event loop,
    // which they must not cross. The flag alone comes back, and the message is shown afterwards as
    // a step of its own. An empty `falha` means the failure passes without a message.
    naInterface([&] {
        try {
            consulta();
        } catch (...) {
            falhou = true;
        }
    });
    if (falhou && !falha.isEmpty())
        mensagemErro(falha, 20);
}

void GeradorEtiqueta::mostrarConfirmacao(bool visivel)
{
    if (!etiqueta.pnlConfirmaPesagem)
        return;
    QPointer<QObject> painel = etiqueta.pnlConfirmaPesagem;
    naInterface([painel, visivel] {
        if (!painel)
            return;
        painel->setProperty("visible", visivel);
        // repaint() draws the panel at once instead of at the next paint event; an object without
        // that method is just made visible.
        if (visivel && painel->metaObject()->indexOfMethod("repaint()") >= 0)
            QMetaObject::invokeMethod(painel, "repaint");
    });
}

// ---- Execute ----

void GeradorEtiqueta::Execute()
{
    // Runs that write straight to a port take turns: the mutex is held for the whole batch,
    // database steps included, so labels of two batches do not mix. Spool runs skip it. A bare
    // lock and unlock is enough here because the exceptions of the batch are all caught before the
    // unlock.
    const bool travou = !etiqueta.usaSpoolImpressora;
    if (travou)
        TFixCriticalSection().lock();
    try {
        FprocessoTerminado = false;
        etiqueta.iteracaoEtiquetas = 0;
        iniciarStatus();
        if (etiqueta.qtdEtiquetas <= 0)
            etiqueta.qtdEtiquetas = 1;
        iniciarProgresso();
        for (int i = 0; i < etiqueta.qtdEtiquetas; ++i) {
            // A stop request is looked at between labels, so a label that has begun is carried
            // through with its records and its print.
            if (interrompido_ || QThread::currentThread()->isInterruptionRequested())
                break;
            ++etiqueta.iteracaoEtiquetas;
            // The caller's number serves the first label alone. With three labels and "00000010",
            // the first keeps it and the second and third get new numbers; an empty number is
            // replaced from the first label on. "ISENTO", in upper or lower case, is kept
            // throughout.
            if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO") &&
                (etiqueta.numeroCaixa.isEmpty() || etiqueta.iteracaoEtiquetas > 1))
                etiqueta.numeroCaixa = gerarNumeroCaixa();
            // Set before the validation, so that a run without validation passes the tests of the
            // later steps.
            validouEtq = true;
            if (etiqueta.validaTesteira) {
                validarDadosEtiqueta();
                // Keeps the running remainder of a raw-material return: with 100 left and a label
                // of 25, 75 stay for the next one, and the label count drops by one. A refused
                // label ends the batch here instead of moving on to the next.
                if (etiqueta.etiquetaRetornoMateriaPrima) {
                    etiqueta.pesoRetornoMateriaPrima -= etiqueta.pesoLiquido;
                    etiqueta.qtdeEtiquetaRetorno -= 1;
                    if (!validouEtq)
                        break;
                }
            }
            if (validouEtq && etiqueta.geraLoteEntrada) {
                etiqueta.producao = 1;
                registrarLoteEntrada();
            }
            if (etiqueta.atualizaLoteAbate == 1)
                atualizarLoteAbate();
            if (validouEtq && etiqueta.atualizaPrateleira)
                alocarPrateleira();
            if (validouEtq && etiqueta.imprimeTesteira)
                imprimirEtiqueta();
            avancarProgresso();
            mostrarContagem();
            // The screen lists are reopened after each label so that they follow the batch. The
            // pallet query is the one whose failure is shown; the others pass an empty text and
            // fail silently.
            reabrir(etiqueta.Q_Rastreabilidade, {});
            reabrir(etiqueta.Q_Resumo, {});
            reabrir(etiqueta.Q_BuscaPallet, tr("Problemas com a impressão da Etiqueta Pallet!"));
            reabrir(etiqueta.Q_SaldoProducao, {});
            // The panel is shown for a printed label, and also when no print was asked for. The
            // pause holds this thread and not the interface, but it sets a minimum time: ten
            // confirmed labels take at least 8 seconds.
            if (validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira)) {
                mostrarConfirmacao(true);
                QThread::msleep(800);
                mostrarConfirmacao(false);
            }
        }
    } catch (const FimExecucao&) {
        // the stage that ended the run has shown its message
    } catch (const std::exception& e) {
        // Never raised to the caller: an unexpected error ends the run with its text.
        try {
            // Showing the message can itself throw; that second exception is dropped so that the
            // end flag and the unlock below are still reached.
            mensagemErro(QString::fromUtf8(e.what()), 12);
        } catch (...) {
        }
    } catch (...) {
    }
    FprocessoTerminado = true;
    if (travou)
        TFixCriticalSection().unlock();
}

// Step 8 of a label: second-copy bookkeeping around the primary and secondary prints.
void GeradorEtiqueta::imprimirEtiqueta()
{
    auto marcaSegundaVia = [&](int valor) {
        Query(db_, kPrg + QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = :SEGUNDA_VIA WHERE "
                                         "NUMERO_CAIXA = :NUMERO_CAIXA"))
            .bind(QStringLiteral("SEGUNDA_VIA"), valor)
            .bind(QStringLiteral("NUMERO_CAIXA"), etiqueta.numeroCaixa)
            .exec();
    };
    // The second-copy mark and its reason are stored together and committed before printing
    // starts. A failed print therefore has to take the mark back explicitly, which the last lines
    // of this method do.
    if (etiqueta.seta2ViaImpressa) {
        TransactionGuard t(db_);
        marcaSegundaVia(1);
        Query(db_, kPrg + QStringLiteral("INSERT INTO VALTA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, "
                                         "ESTACAO) VALUES (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada)
            .bind(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), etiqueta.idMotivoSegundaVia)
            .bind(QStringLiteral("ESTACAO"), etiqueta.nomeTerminal)
            .exec();
        t.commit();
    }
    const bool primaria = imprimirLayoutEtiqueta(false);
    // The secondary layout is tried after a successful primary print. A label without one gets
    // true from the call, so it does not count as a failure.
    const bool secundaria = primaria && imprimirLayoutEtiqueta(true);
    if ((!primaria || !secundaria) && etiqueta.seta2ViaImpressa)
        marcaSegundaVia(0);
}

// ---- Box number ----

QString numeroCaixaNovo(Database& db, const QVariant& codigoEmpresa, const QString& codigoFabrica)
{
    // Builds the number from the company's mask and the next sequence value, followed by the
    // factory code in three digits when IMPRIME_EMPRESA is 1. Without a mask eight digits are
    // used: sequence 1234 gives "00001234", and with factory 7 "00001234007".
    Query p(db, kPrg + QStringLiteral("SELECT P.FORMATO_NUMERO_CAIXA, P.IMPRIME_EMPRESA, E.SIF FROM "
                                      "VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA P, VALTA_FIS.EMPRESA E WHERE "
                                      "P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    p.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa).exec();
    QString formato;
    bool imprimeEmpresa = false;
    if (p.next()) {
        formato = p.text(QStringLiteral("FORMATO_NUMERO_CAIXA")).trimmed();
        imprimeEmpresa = p.value(QStringLiteral("IMPRIME_EMPRESA")).toInt() == 1;
    }
    p.finish();
    // The sequence value is taken before the factory code is examined, so a code that is not a
    // number costs one value and leaves a gap.
    const qlonglong n = Suite::proximoValor(db, QStringLiteral("VALTA_PCP.SQ_NUMERO_CAIXA"));
    const Separadores ponto{u'.', u','};
    QString numero = FormataMascara(formato.isEmpty() ? QStringLiteral("00000000") : formato, double(n), ponto);
    if (imprimeEmpresa) {
        bool ok = false;
        const double fabrica = codigoFabrica.trimmed().toDouble(&ok);
        if (!ok)
            throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(codigoFabrica));
        numero += FormataMascara(QStringLiteral("000"), fabrica, ponto);
    }
    return numero;
}

// The company that owns the label's production line. It selects the box-number mask and is the
// first choice for the company parameter of a layout.
QVariant GeradorEtiqueta::empresaLinha()
{
    Query q(db_, QStringLiteral("SELECT CODIGO_EMPRESA FROM VALTA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = "
                                ":ID_LINHA_PRODUCAO"));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
    return q.scalar();
}

// Also refreshes codigoFabricaCodBar, which parametro() hands to layouts as CODIGO_FABRICA. The
// two try blocks are separate on purpose of their results: without the factory code a number can
// still be made, while a failure of the number itself is logged and returned as empty text instead
// of being thrown.
QString GeradorEtiqueta::gerarNumeroCaixa()
{
    try {
        Query f(db_, kPrg + QStringLiteral("SELECT LP.CODIGO_FABRICA FROM VALTA_PCP.LINHA_PRODUCAO LP WHERE "
                                           "LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"));
        f.bind(QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
        const QVariant fabrica = f.scalar();
        etiqueta.codigoFabricaCodBar = fabrica.isNull() ? QString() : fabrica.toString();
    } catch (const std::exception&) {
        // the factory code stays as it was
    }
    try {
        return numeroCaixaNovo(db_, empresaLinha(), etiqueta.codigoFabricaCodBar);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Número de caixa não gerado:" << e.what();
        return {};
    }
}

// ---- Print ----

QString GeradorEtiqueta::pastaImpressao()
{
    QString temp = QDir::tempPath().left(260);
    if (temp.isEmpty())
        temp = QStringLiteral("C:/WINDOWS/TEMP");
    return QDir(temp).filePath(QStringLiteral("VALTA"));
}

QString GeradorEtiqueta::arquivoImpressao() const
{
    const QDir pasta(pastaImpressao());
    QDir().mkpath(pasta.path());
    const QString base = QStringLiteral("etiqueta_") + etiqueta.numeroCaixa;
    QString nome = pasta.filePath(base);
    // A taken name gets the current time, to the second, appended to the base name, so stamps do
    // not pile up. After eleven renamed attempts that all exist the result is empty, and the
    // caller treats that as an aborted composition.
    for (int tentativa = 0; QFileInfo::exists(nome); ++tentativa) {
        if (tentativa == 11)
            return {};
        nome = pasta.filePath(base + relogio().toString(QStringLiteral("ddMMyy_HH_mm_ss")));
    }
    return nome;
}

// The time of the database server rather than of the station, so that it can be compared with
// creation dates stored in the database.
QDateTime GeradorEtiqueta::servidor()
{
    return Dialect::toDateTime(Query(db_, db_.dialect().serverClockSql()).scalar());
}

// Answers a parameter name found in a layout's SQL with the matching value of the label. `modelo`
// adds the names that template layouts alone may use. `conhecido` is needed because a known
// parameter may have a null value, which the result alone cannot tell from an unknown name.
QVariant GeradorEtiqueta::parametro(const QString& nome, bool modelo, bool* conhecido)
{
    if (conhecido)
        *conhecido = true;
    const TEtiqueta& e = etiqueta;
    const QString n = nome.toUpper();
    // The company of the production line comes first; the label's own company is used when there
    // is no line or the line has none.
    auto empresa = [&]() -> QVariant {
        if (e.idLinhaProducao != 0) {
            const QVariant v = empresaLinha();
            if (!vazio(v))
                return v;
        }
        return e.codigoEmpresa;
    };
    if (n == QLatin1String("ID_LOTE_ENTRADA"))
        return e.idLoteEntrada;
    if (n == QLatin1String("NUMERO_CAIXA"))
        return e.numeroCaixa;
    if (n == QLatin1String("ID_IDIOMA"))
        return e.idIdioma;
    if (n == QLatin1String("MAQUINA")) {
        // Looked up once and then kept for the rest of the run. If the station has no row the text
        // stays empty, and the next request asks the database again.
        if (maquina.isEmpty()) {
            Query q(db_, QStringLiteral("SELECT ID_PARAMETRO_BALANCA FROM VALTA_PCP.PARAMETRO_BALANCA WHERE "
                                        "UPPER(ESTACAO) = :ESTACAO"));
            q.bind(QStringLiteral("ESTACAO"), NomeTerminal().toUpper());
            maquina = q.scalar().toString();
        }
        return maquina;
    }
    if (n == QLatin1String("DATA_IMPRESSA"))
        return e.dataImpressa;
    if (n == QLatin1String("DATA_PRODUCAO") || (modelo && n == QLatin1String("DATA")))
        return e.dataProducao;
    if (n == QLatin1String("PESO") || n == QLatin1String("PESO_LIQUIDO"))
        return e.pesoLiquido;
    if (n == QLatin1String("NUMERO_LOTE"))
        return e.numeroLote;
    // The time of day is cut to midnight, and an invalid date is passed as null.
    if (n == QLatin1String("DATA_VALIDADE"))
        return e.dataValidade.isValid() ? QDateTime(e.dataValidade.date(), QTime(0, 0)) : QVariant();
    if (n == QLatin1String("QUANTIDADE"))
        return e.qtdPC;
    if (n == QLatin1String("CODIGO_PRODUTO"))
        return e.codigoProduto;
    if (n == QLatin1String("TARA_CAIXA"))
        return e.taraCaixa;
    if (n == QLatin1String("TARA_EMBALAGEM"))
        return e.taraEmbalagem;
    if (n == QLatin1String("PESO_BRUTO"))
        return e.pesoBruto;
    if (n == QLatin1String("SEQUENCIAL_PRODUTO"))
        return e.sequencialProduto;
    if (n == QLatin1String("CODIGO_EMPRESA"))
        return empresa();
    // In the template of an internal label this name carries the product code instead of the
    // company.
    if (n == QLatin1String("EMPRESA"))
        return modelo && e.etiquetaInterna ? QVariant(e.codigoProduto) : empresa();
    if (n == QLatin1String("CLIENTE"))
        return e.codigoCliente;
    if (n == QLatin1String("CODIGO_FABRICA"))
        return e.codigoFabricaCodBar;
    if (n == QLatin1String("PRODUTO_SIMILAR"))
        return e.codigoProdutoSimilar;
    if (n == QLatin1String("SEQUENCIAL_PRODUTO_SIMILAR"))
        return e.sequencialProdutoSimilar;
    if (n == QLatin1String("ID_CARCACA_PESAGEM"))
        return e.idCarcacaPesagem;
    if (n == QLatin1String("CRACHA"))
        return e.cracha;
    if (n == QLatin1String("DATA_ABATE"))
        return e.dataAbate;
    if (n == QLatin1String("EMPRESA_CONECTADA"))
        return empresaConectada;
    if (n == QLatin1String("ID_PALLET"))
        return e.idPallet;
    if (n == QLatin1String("ID_GANCHEIRA"))
        return e.idGancheira;
    if (n == QLatin1String("BANDA"))
        return e.banda;
    if (modelo) {
        if (n == QLatin1String("RASTREABILIDADE"))
            return e.rastreabilidade;
        if (n == QLatin1String("ID_TABELA_PCP"))
            return e.idTabelaPcp;
        if (n == QLatin1String("ID_ITEM_TABELA_PCP"))
            return e.idItemTabelaPcp;
        if (e.etiquetaInterna && n == QLatin1String("QUANTIDADE_ETIQUETAS"))
            return quantidadeEtiquetasInternas;
        if (e.etiquetaInterna && n == QLatin1String("CODIGO_BARRA"))
            return e.codigoBarrasEtiquetaInterna;
        // Internal templates get the label count under this name too, the same value as
        // QUANTIDADE_ETIQUETAS.
        if (e.etiquetaInterna && n == QLatin1String("REPRESENTANTE"))
            return quantidadeEtiquetasInternas;
    }
    if (conhecido)
        *conhecido = false;
    return {};
}

// Prints the label with one of its two layouts and tells whether it went out. Print failures show
// their message and return false, which lets the batch go on; a layout that does not exist throws
// FimExecucao and ends it.
bool GeradorEtiqueta::imprimirLayoutEtiqueta(bool secundaria)
{
    const TEtiqueta& e = etiqueta;
    // Layout ids are doubles, so the value is rounded before the test: 0 or 0.4 means there is no
    // secondary layout, which counts as done.
    if (secundaria && std::round(e.idLayoutImpressaoSecundaria) < 1)
        return true;
    const double idLayout = secundaria ? e.idLayoutImpressaoSecundaria : e.idLayoutImpressao;

    Query layout(db_, kPrg + QStringLiteral("SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, "
                                            "L.ID_IDIOMA, L.SQL, L.ATIVO, COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT FROM "
                                            "VALTA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT"));
    layout.bind(QStringLiteral("ID_LAYOUT"), idLayout).exec();
    if (!layout.next()) {
        mensagemErro(tr("Verifique a existência do Layout Informado(%1)!").arg(idTexto(idLayout)), 20);
        throw FimExecucao();
    }
    const QString descricao = layout.text(QStringLiteral("DESCRICAO"));
    const QString sqlLayoutTexto = layout.text(QStringLiteral("SQL"));
    const bool ativo = layout.value(QStringLiteral("ATIVO")).toInt() != 0;
    const bool modelo = layout.value(QStringLiteral("NOVO_LAYOUT")).toInt() == 1;
    layout.finish();

    bool impresso = false;
    if (modelo) {
        TParametrosEtiquetaList lista;
        // This query object serves just to list the parameter names. A name the label does not
        // know is left out; unless an additional parameter supplies it, ImprimirEtiquetaZPL() then
        // stops with its message about an unforeseen parameter.
        QStringList nomes = ConsultaEtiqueta(db_, sqlLayoutTexto).parametros();
        for (const QString& nome : nomes) {
            bool conhecido = false;
            const QVariant v = parametro(nome, true, &conhecido);
            if (!conhecido)
                continue;
            auto* p = new TParametrosEtiqueta;
            p->nome = nome.toUpper();
            p->valor = v;
            const QString n = p->nome;
            // The order of the tests matters: a name beginning with DATA is bound as a date even
            // when its value is text, the two named counters are integers, and remaining int or
            // double values go as ftFloat. What matches none of these keeps the default, text.
            if (v.metaType().id() == QMetaType::QDateTime || n.startsWith(QLatin1String("DATA")))
                p->tipoDados = ftDateTime;
            else if (n == QLatin1String("BANDA") || n == QLatin1String("QUANTIDADE_ETIQUETAS"))
                p->tipoDados = ftInteger;
            else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Int)
                p->tipoDados = ftFloat;
            lista.Add(p);
        }
        // These come after the label's own parameters and with the default text type. Since
        // GetParam() returns the first match, an additional parameter cannot replace a standard
        // one of the same name.
        if (e.Q_ParametrosAdicionais)
            for (const auto& [nome, valor] : *e.Q_ParametrosAdicionais) {
                auto* p = new TParametrosEtiqueta;
                p->nome = nome;
                p->valor = valor;
                lista.Add(p);
            }
        try {
            // The resolution is passed empty, so the station's setting chooses the template.
            impresso = ImprimirEtiquetaZPL(lista, e.portaImpressora, e.sqlFixaImpressao, QString(), idLayout, db_);
        } catch (const std::exception& erro) {
            mensagemErro(QString::fromUtf8(erro.what()), 20);
            impresso = false;
        }
    } else {
        // A fixed SQL on the label replaces the layout's, both for finding the parameters and for
        // composing.
        const QString sqlDados = e.sqlFixaImpressao.trimmed().isEmpty() ? sqlLayoutTexto : e.sqlFixaImpressao;
        ParametrosEtiqueta parametros;
        QString arquivo;
        // Shows the message and takes the label's records back. The start of the reason tells the
        // causes apart: "02-" for a query without rows, "03-" for a failed composition, "04-" for
        // a failed sending.
        auto falhaComposicao = [&](const QString& textoErro) {
            const QString m = tr("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n") + idTexto(idLayout) +
                              QStringLiteral(" - ") + descricao + QStringLiteral("!\n\n") + textoErro;
            mensagemErro(m, 9);
            desfazerEtiqueta(QStringLiteral("03-") + m);
        };
        try {
            if (!ativo) {
                mensagemErro(
                    tr("O Layout Informado(%1) encontra-se inativo! Por favor, verifique!").arg(idTexto(idLayout)), 20);
                falhaComposicao(kOperacaoAbortada);
            } else if ((arquivo = arquivoImpressao()).isEmpty()) {
                falhaComposicao(kOperacaoAbortada);
            } else {
                // A parameter outside the table stays unbound: the data query then fails as a composition error.
                for (const QString& nome : ConsultaEtiqueta(db_, sqlDados).parametros()) {
                    bool conhecido = false;
                    const QVariant v = parametro(nome, false, &conhecido);
                    if (conhecido) {
                        parametros.append({nome, v});
                        continue;
                    }
                    // The extra parameters are consulted for names parametro() does not know, so
                    // they cannot override it; the first match, ignoring case, is used.
                    for (const auto& [extra, valor] : parametrosExtras)
                        if (extra.compare(nome, Qt::CaseInsensitive) == 0) {
                            parametros.append({nome, valor});
                            break;
                        }
                }
                EtiquetaClassica composta;
                bool composicaoOk = false;
                // Has its own try block so that a composition error is undone once: composicaoOk
                // stays false and the branches below are all skipped.
                try {
                    composta = comporEtiquetaClassica(db_, idLayout, sqlDados, parametros, VarianteComposicao::Gerador);
                    composicaoOk = true;
                } catch (const std::exception& erro) {
                    falhaComposicao(QString::fromUtf8(erro.what()));
                }
                // True when the composition produced one single text, which goes straight to the
                // port; otherwise its lines travel through a file. The flag is reset at the end of
                // the classic branch.
                Impressaodll = composicaoOk && composta.textoUnico;
                if (composicaoOk && composta.linhasDados == 0) {
                    QString m = tr("Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ")
                                    .arg(idTexto(idLayout));
                    // The bound names and values are added to the message because they show which
                    // record the data query looked for and did not find.
                    for (const auto& [nome, valor] : parametros)
                        m += nome + QStringLiteral(" = ") + valor.toString() + u'\n';
                    m += tr("Total parametros: %1").arg(parametros.size());
                    mensagemErro(m, 20);
                    desfazerEtiqueta(QStringLiteral("02-") + m);
                } else if (composicaoOk && Impressaodll) {
                    try {
                        enviarTextoImpressora(composta.texto, e.portaImpressora);
                        impresso = true;
                    } catch (const std::exception& erro) {
                        mensagemErro(QString::fromUtf8(erro.what()), 20);
                    }
                } else if (composicaoOk) {
                    QFile f(arquivo);
                    // The bytes are gathered first so that one comparison tells whether the whole
                    // label was written. flush() belongs to the test, since write() may do no more
                    // than fill a buffer and a full disk would show up later.
                    QByteArray bytes;
                    for (const QString& linha : composta.linhas)
                        bytes += PortaImpressao::codificar(linha, PortaImpressao::Codificacao::Sistema) + "\r\n";
                    const bool gravado = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                                         f.write(bytes) == bytes.size() && f.flush();
                    f.close();
                    auto aviso = [this](const QString& t, int fonte) { mensagemErro(t, fonte); };
                    bool enviado = false;
                    // Both sending functions are read as zero or false for success. The flag that
                    // picks the route is the one that decides in Execute() whether the mutex is
                    // held, so the port route runs under the lock.
                    if (gravado)
                        enviado = e.usaSpoolImpressora ? enviarArquivoSpool(arquivo, QString(), aviso) == 0
                                                       : !enviarArquivoPorta(arquivo, e.portaImpressora, aviso);
                    else
                        mensagemErro(tr("Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo), 20);
                    if (enviado)
                        impresso = true;
                    else
                        desfazerEtiqueta(QStringLiteral("04-Falha na impressão"));
                }
            }
        } catch (const FimExecucao&) {
            throw;
        } catch (const std::exception& erro) {
            falhaComposicao(QString::fromUtf8(erro.what()));
        }
        // The file goes whatever the result was, which frees the name for another print of the
        // same box. The name is empty when the layout was inactive or no free name was found.
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
        // The classic route stamps the layout's use here, once per call and also after a failed
        // print; templates are stamped per row by ImprimirEtiquetaZPL(). A failing stamp is logged
        // and does not change the result of the print.
        if (idLayout != 0) {
            try {
                Suite::setarDataUtilizacao(db_, idLayout);
            } catch (const std::exception& erro) {
                qWarning().noquote() << "Data de utilização do layout não gravada:" << erro.what();
            }
        }
        if (e.setaImpressaoClassificacaoFinalRastreabilidade && !e.cracha.trimmed().isEmpty())
            marcarRegistroAbate();
        Impressaodll = false;
    }
    // The primary print alone decides etiquetaImpressa, so a failed secondary layout neither hides
    // the confirmation panel nor changes the result the thread reports.
    if (!secundaria)
        etiquetaImpressa = impresso;
    return impresso;
}

void GeradorEtiqueta::marcarRegistroAbate()
{
    const TEtiqueta& e = etiqueta;
    const QString filtro = QStringLiteral(" WHERE SUBSTR(CRACHA, 1, 4) = :CRACHA AND DATA_ABATE = :DATA_ABATE AND "
                                          "CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Returns the number of rows changed, which the second-copy case below relies on. The user is
    // bound when the SET text mentions it, because the other form of the statement has no such
    // parameter.
    auto atualiza = [&](const QString& set, const QString& extra) {
        Query q(db_, kPrg + QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET ") + set + filtro + extra);
        // Cut to four characters to match the SUBSTR in the filter: badge "12345" finds the
        // records whose CRACHA begins with "1234".
        q.bind(QStringLiteral("CRACHA"), e.cracha.left(4))
            .bind(QStringLiteral("DATA_ABATE"), e.dataAbate)
            .bind(QStringLiteral("CODIGO_EMPRESA"), e.codigoEmpresa);
        if (set.contains(QLatin1String(":USUARIO")))
            q.bind(QStringLiteral("USUARIO"), db_.qdb().userName().trimmed());
        q.exec();
        return q.numRowsAffected();
    };
    TransactionGuard t(db_);
    if (e.seta2ViaImpressa) {
        // A second copy is recorded as such where a first print is already marked. If no row
        // qualifies, this print is recorded as the first one.
        if (atualiza(QStringLiteral("SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = :USUARIO"),
                     QStringLiteral(" AND COALESCE(IMPRIMIU, 0) = 1")) <= 0)
            atualiza(QStringLiteral("IMPRIMIU = 1"), {});
    } else {
        atualiza(QStringLiteral("IMPRIMIU = 1"), {});
    }
    t.commit();
}

// Takes back, in one transaction, what the earlier steps stored for this label; each part depends
// on the flag that made its step run. The shelf slot gives up its reference before the lot is
// handed to excluirLoteNaoImpresso(). When no part applies, nothing is committed.
void GeradorEtiqueta::desfazerEtiqueta(const QString& motivo)
{
    const TEtiqueta& e = etiqueta;
    TransactionGuard t(db_);
    bool algum = false;
    if (e.atualizaPrateleira) {
        Query(db_, kPrg + QStringLiteral("UPDATE VALTA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = NULL WHERE "
                                         "ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteEntradaGerado)
            .exec();
        algum = true;
    }
    if (e.geraLoteEntrada) {
        Suite::excluirLoteNaoImpresso(db_, e.idLoteEntradaGerado, motivo);
        algum = true;
    }
    if (e.reprocessamento == 1) {
        Query(db_, kPrg + QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET REPROCESSAMENTO = 0, CANCELADO = 0 WHERE "
                                         "ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteAnteriorRep)
            .exec();
        // Removes one entry: the newest one of the earlier lot created today by the server's
        // clock. The range includes the start of the day and excludes the start of the next, so an
        // entry at 23:59:59.9 still belongs to today.
        const QDateTime agora = servidor();
        Query(db_, kPrg + QStringLiteral("DELETE FROM VALTA_PCP.CONTA_CORRENTE_LOTE WHERE ID_CONTA_CORRENTE_LOTE = "
                                         "(SELECT MAX(C.ID_CONTA_CORRENTE_LOTE) FROM VALTA_PCP.CONTA_CORRENTE_LOTE C "
                                         "WHERE C.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND C.DATA_CRIACAO >= :INICIO AND "
                                         "C.DATA_CRIACAO < :FIM)"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteAnteriorRep)
            .bind(QStringLiteral("INICIO"), Dialect::dayStart(agora))
            .bind(QStringLiteral("FIM"), Dialect::nextDayStart(agora))
            .exec();
        algum = true;
    }
    if (algum)
        t.commit();
}

// ---- Worker thread ----

namespace
{

ApresentadorMensagemGerador& apresentador()
{
    // A function-local static is created at its first use, so registering a presenter does not
    // depend on the order in which global objects are initialised.
    static ApresentadorMensagemGerador a;
    return a;
}

std::atomic<int> geradoresAtivos{0};
std::atomic<int> serieGerador{0};

} // namespace

// Register from the interface thread: run() reads the presenter inside steps executed there, so
// the two do not overlap.
void registrarMensagemGerador(ApresentadorMensagemGerador a)
{
    apresentador() = std::move(a);
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna) : etq_(etq), interna_(etqInterna) {}

// Creates and starts a generator that deletes itself once its thread has finished, so the caller
// must not delete it or rely on the pointer after that. If the named database is not found or not
// connected, the thread still starts and reports the error from run().
TGeraEtiquetaTesteira* TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq, bool etqInterna)
{
    auto* g = new TGeraEtiquetaTesteira(etq, etqInterna);
    QString nome = etq.dataBaseName.trimmed();
    if (nome.isEmpty())
        nome = QStringLiteral("data_base");
    // The generator's database is the caller's component of that name (case is not significant); the worker
    // opens its own connection to the same database.
    if (Database* origem = Database::find(nome); origem && origem->connected()) {
        // Just texts and the company are taken from the caller's connection, and they are taken
        // here because Qt allows a connection to be used only in the thread that owns it.
        const QSqlDatabase c = origem->qdb();
        g->origemConexao_ = c.connectionName();
        g->driver_ = c.driverName();
        g->pastaSqlite_ = QFileInfo(c.databaseName()).absolutePath();
        g->empresa_ = empresaSessao(c);
    }
    // Connected before start(), so the end of even a very short run is not missed.
    connect(g, &QThread::finished, g, &QObject::deleteLater);
    // Counted before the thread starts, so aguardarTodos() called right afterwards already waits
    // for this generator.
    ++geradoresAtivos;
    g->start();
    return g;
}

int TGeraEtiquetaTesteira::emExecucao()
{
    return geradoresAtivos.load();
}

bool TGeraEtiquetaTesteira::aguardarTodos(int ms)
{
    QElapsedTimer t;
    t.start();
    // Sleeping alone would not do: workers block in passoNaInterface() until the interface thread
    // handles their step, so this loop has to keep processing events. The time is tested between
    // rounds, so the wait can run somewhat past `ms`.
    while (geradoresAtivos.load() > 0 && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // What the last runs queued (their end signals) is delivered before the caller goes on.
    QCoreApplication::processEvents();
    // processEvents() does not necessarily carry out pending deleteLater() requests, so they are
    // delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return geradoresAtivos.load() == 0;
}

void TGeraEtiquetaTesteira::passoNaInterface(const std::function<void()>& passo)
{
    QObject* app = QCoreApplication::instance();
    // A blocking call queued to the current thread would wait for itself forever, so on the
    // application's own thread, or without an application, the step runs directly. From a worker
    // the call returns after the step has finished.
    if (!app || app->thread() == QThread::currentThread()) {
        passo();
        return;
    }
    QMetaObject::invokeMethod(app, passo, Qt::BlockingQueuedConnection);
}

void TGeraEtiquetaTesteira::run()
{
    // Qt keeps connections in a registry by name, and adding one under a name in use replaces the
    // other. The counter gives each run a name of its own.
    const QString nome = QStringLiteral("GeraEtiqueta-%1").arg(++serieGerador);
    SincroniaGerador sincronia;
    sincronia.executar = [this](const std::function<void()>& passo) { passoNaInterface(passo); };
    sincronia.mensagem = [](const QString& texto, int fonte, bool som) {
        if (apresentador())
            apresentador()(texto, fonte, som);
        else
            qWarning().noquote() << "Gerador de etiquetas:" << texto;
    };
    bool impresso = false;
    {
        // This block exists for the lifetime of its objects: the connection handle and the
        // Database must be gone before removeDatabase() below, which otherwise finds the
        // connection still in use.
        QSqlDatabase conexao;
        std::unique_ptr<Database> db;
        QString falha;
        try {
            // SQLite is opened again from the folder of the caller's file; other drivers clone the
            // caller's connection. The clone is made by name, the form Qt provides for cloning
            // from another thread, and it has to be opened separately.
            if (driver_ == QLatin1String("QSQLITE")) {
                conexao = openConnection(QStringLiteral("sqlite:") + pastaSqlite_, nome);
            } else if (!origemConexao_.isEmpty()) {
                conexao = QSqlDatabase::cloneDatabase(origemConexao_, nome);
                if (!conexao.open())
                    throw Erro(conexao.lastError().text());
                // Keeps PostgreSQL from sending messages below warning level on this connection;
                // the result is not examined, so a refusal does not stop the run.
                QSqlQuery(conexao).exec(QStringLiteral("SET client_min_messages = warning"));
            } else {
                throw Erro(QStringLiteral("Banco de dados \"%1\" não existe").arg(etq_.dataBaseName));
            }
            db = std::make_unique<Database>(nome);
            db->adopt(&conexao);
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
        if (db) {
            GeradorEtiqueta gerador(etq_, interna_, *db, sincronia);
            // Has to be set before Execute(), because parametro() answers EMPRESA_CONECTADA from
            // it.
            gerador.empresaConectada = empresa_;
            gerador.Execute();
            impresso = gerador.etiquetaImpressa;
            // The Database works on `conexao`, so it is detached and destroyed before that
            // connection is closed.
            db->detach();
            db.reset();
        } else {
            // Without a connection there is no generator, so the message takes the same interface
            // route directly and the run ends by reporting false.
            sincronia.executar([&] { sincronia.mensagem(falha, 12, true); });
        }
        conexao.close();
        conexao = QSqlDatabase();
    }
    if (QSqlDatabase::contains(nome))
        QSqlDatabase::removeDatabase(nome);
    FprocessoTerminado = true;
    emit terminou(impresso);
    // Lowered after the signal is emitted: once aguardarTodos() sees 0, the end signals are
    // already queued, and its last event round delivers them.
    --geradoresAtivos;
}
