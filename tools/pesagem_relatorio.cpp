// Renders the deboning weighing report of one order without a window: the first page (or another) as a picture,
// or the whole report as a PDF file. Used for the pictures of the documentation and for checks on a plant's data.
#include "entry/PesagemDesossa.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/PintorRelatorio.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/FiltroMensagens.h"
#include "platform/Query.h"
#include "weighing/core/RelatorioPesagem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

// Opens the database, records the language, looks up the order's company and date, and runs the
// report once; the PDF and the picture are both drawn from that single result. The database setup
// has a strict order: the session row and DBSync come before the report, and everything that uses
// the connection is gone before it is closed. The exit status is 1 for an exception and 2 for
// missing options.
int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform when built. A value already
    // set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    filtrarAvisosDaPlataforma();
    QCoreApplication::setApplicationName(QStringLiteral("pesagem-relatorio"));
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Renders the weighing report of a production order.\n"
                       "  pesagem-relatorio --db URL --ordem N [--sintetico] [--sem-quebra] [--language N] "
                       "[--png FILE [--pagina N] [--dpi N]] [--pdf FILE]"));
    p.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("sqlite:DIR or postgresql://..."),
                                QStringLiteral("URL"));
    const QCommandLineOption ordem(QStringLiteral("ordem"), QStringLiteral("production order id"), QStringLiteral("N"));
    const QCommandLineOption sintetico(QStringLiteral("sintetico"), QStringLiteral("the synthetic layout"));
    const QCommandLineOption semQuebra(QStringLiteral("sem-quebra"), QStringLiteral("no break by carcass quality"));
    const QCommandLineOption idioma(QStringLiteral("language"), QStringLiteral("1 pt_BR, 2 es, 3 en"),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("picture of one page"), QStringLiteral("FILE"));
    const QCommandLineOption pagina(QStringLiteral("pagina"), QStringLiteral("page of the picture"),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("resolution of the picture"),
                                 QStringLiteral("N"), QStringLiteral("110"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("the whole report as PDF"),
                                 QStringLiteral("FILE"));
    p.addOptions({db, ordem, sintetico, semQuebra, idioma, png, pagina, dpi, pdf});
    p.process(app);
    // At least one output is required, though both may be given. showHelp ends the process, so the
    // code below can rely on these options.
    if (!p.isSet(db) || !p.isSet(ordem) || (!p.isSet(png) && !p.isSet(pdf)))
        p.showHelp(2);
    int rc = 0;
    try {
        QSqlDatabase host = openConnection(p.value(db), QStringLiteral("relatorio-host"));
        {
            // The inner block makes the queries, the report and the painter go out of scope before
            // the connection is removed, as Qt requires.
            auto dialect = Dialect::forDriver(host.driverName());
            // The language travels in a session row, not as an argument to the report, so it is
            // stored before the report is built.
            Query s(host, *dialect,
                    QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES "
                                   "('*BDE*LANGUAGE', :L, 1)"));
            s.bind(QStringLiteral("L"), p.value(idioma)).exec();
            // Hands over the connection. The query below names none of its own, so it depends on
            // this call coming first.
            DBSync(nullptr, &host, nullptr);
            Query o;
            o.sql(QStringLiteral("SELECT CODIGO_EMPRESA, DATA FROM VALTA_PCP.ORDEM_PRODUCAO WHERE "
                                 "ID_ORDEM_PRODUCAO = :O"))
                .bind(QStringLiteral("O"), p.value(ordem).toInt())
                .exec();
            if (!o.next())
                throw Erro(QStringLiteral("order %1 not found").arg(p.value(ordem)));
            ParametrosRelatorioPesagem par;
            par.codigoEmpresa = o.value(0);
            par.ordemProducao = p.value(ordem).toInt();
            par.dataDesossa = o.dateTime(QStringLiteral("DATA")).date();
            // The break by quality is on unless --sem-quebra is given, hence the negation.
            par.quebraQualidade = !p.isSet(semQuebra);
            // The company and date are copied out first, because finishing the query discards its
            // current row.
            o.finish();
            const auto tipo =
                p.isSet(sintetico) ? RelatorioPesagem::Tipo::Sintetico : RelatorioPesagem::Tipo::Analitico;
            RelatorioPesagem r;
            // An order that exists but has no weighings ends here, before either output file is
            // written. The type passed here must be the one passed to gerar.
            if (!r.abrir(tipo, par))
                throw Erro(QStringLiteral("order %1 has no weighings").arg(par.ordemProducao.toInt()));
            PintorRelatorio pintor(r.gerar(tipo, LogotipoEmpresa(), QDateTime::currentDateTime()));
            if (p.isSet(pdf))
                pintor.gravaPdf(p.value(pdf));
            // The PDF has been written by this point, so it remains even if saving the picture
            // fails.
            if (p.isSet(png) && !pintor.imagemPagina(p.value(pagina).toInt(), p.value(dpi).toInt()).save(p.value(png)))
                throw Erro(QStringLiteral("cannot write %1").arg(p.value(png)));
            r.fechar();
            // DBSync was given the address of host, so the library is shut down while that object
            // still holds its connection.
            LibExit();
        }
        // Qt expects no open handle on a connection that is being removed, so this last one is
        // replaced by an empty object first.
        host = QSqlDatabase();
        closeConnection(QStringLiteral("relatorio-host"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pesagem-relatorio: %s\n", e.what());
        rc = 1;
    }
    return rc;
}
