// Composes a label layout as the weighing station or the label generator would and writes its bytes to a printer
// port, or to standard output, or draws it as a picture. For the plant's IT people trying a layout before it
// reaches a line, with or without a printer at hand.
//   pesagem-etiqueta --db URL --layout ID [--param NAME=VALUE]... [--engine station|generator] [--spool]
//                    [--port PORT] [--png FILE] [--dpi 203|300|600]
//   pesagem-etiqueta --zpl FILE --png FILE [--dpi 203|300|600]
#include "labels/core/ComposicaoClassica.h"
#include "labels/core/DesenhoZpl.h"
#include "labels/core/EtiquetaEstacao.h"
#include "labels/core/U_EtiquetaZPL.h"
#include "labels/core/U_GeraEtiquetaProducao.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"
#include "platform/FiltroMensagens.h"
#include "platform/Query.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace
{

// The label record's fields that the generator binds as layout parameters.
bool preencheEtiqueta(TEtiqueta& e, const QString& nome, const QVariant& v)
{
    const QDateTime data = Dialect::toDateTime(v).isValid() ? Dialect::toDateTime(v) : v.toDateTime();
    if (nome == QLatin1String("NUMERO_CAIXA"))
        e.numeroCaixa = v.toString();
    else if (nome == QLatin1String("ID_LOTE_ENTRADA"))
        e.idLoteEntrada = v;
    else if (nome == QLatin1String("ID_IDIOMA"))
        e.idIdioma = v;
    else if (nome == QLatin1String("PESO") || nome == QLatin1String("PESO_LIQUIDO"))
        e.pesoLiquido = v.toDouble();
    else if (nome == QLatin1String("PESO_BRUTO"))
        e.pesoBruto = v.toDouble();
    else if (nome == QLatin1String("QUANTIDADE"))
        e.qtdPC = v.toInt();
    else if (nome == QLatin1String("CODIGO_PRODUTO"))
        e.codigoProduto = v.toString();
    else if (nome == QLatin1String("SEQUENCIAL_PRODUTO"))
        e.sequencialProduto = v.toDouble();
    else if (nome == QLatin1String("DATA_PRODUCAO"))
        e.dataProducao = data;
    else if (nome == QLatin1String("DATA_VALIDADE"))
        e.dataValidade = data;
    else if (nome == QLatin1String("DATA_IMPRESSA"))
        e.dataImpressa = data;
    else if (nome == QLatin1String("NUMERO_LOTE"))
        e.numeroLote = v.toDouble();
    else if (nome == QLatin1String("CODIGO_EMPRESA") || nome == QLatin1String("EMPRESA"))
        e.codigoEmpresa = v;
    else if (nome == QLatin1String("CRACHA"))
        e.cracha = v.toString();
    else if (nome == QLatin1String("ID_PALLET"))
        e.idPallet = v;
    else if (nome == QLatin1String("BANDA"))
        e.banda = v.toInt();
    else if (nome == QLatin1String("TARA_CAIXA"))
        e.taraCaixa = v.toDouble();
    else if (nome == QLatin1String("TARA_EMBALAGEM"))
        e.taraEmbalagem = v.toDouble();
    else
        return false;
    return true;
}

// A parameter value as the layouts expect it: whole numbers, decimals, dates (dd/mm/yyyy or ISO), else text
// (a number written with leading zeros, such as a lot "0042", stays text).
QVariant valorTipado(const QString& texto, TFieldType* tipo)
{
    static const QRegularExpression inteiro(QStringLiteral("^-?(0|[1-9][0-9]{0,14})$"));
    static const QRegularExpression decimal(QStringLiteral("^-?(0|[1-9][0-9]*)[.,][0-9]+$"));
    if (inteiro.match(texto).hasMatch()) {
        *tipo = ftInteger;
        return texto.toLongLong();
    }
    if (decimal.match(texto).hasMatch()) {
        *tipo = ftFloat;
        return QString(texto).replace(u',', u'.').toDouble();
    }
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        QDateTime t = QDateTime::fromString(texto, QLatin1String(f));
        if (!t.isValid())
            t = QDateTime(QDate::fromString(texto, QLatin1String(f)), QTime(0, 0));
        if (t.isValid()) {
            *tipo = ftDateTime;
            return t;
        }
    }
    *tipo = ftString;
    return texto;
}

int falha(const QString& mensagem)
{
    QTextStream(stderr) << mensagem << Qt::endl;
    return 1;
}

// The picture of each label in the printer text: FILE for the first, FILE with "-2", "-3"... before its suffix
// for the next ones. Commands the preview does not draw are listed on standard error.
int gravarFiguras(const QByteArray& bytes, int dpi, const QString& arquivo)
{
    const DesenhoZpl desenho = desenharZpl(bytes, dpi);
    QTextStream err(stderr);
    if (!desenho.comandosDesconhecidos.isEmpty())
        err << "comandos não desenhados: " << desenho.comandosDesconhecidos.join(u' ') << Qt::endl;
    for (const QString& aviso : desenho.avisos)
        err << aviso << Qt::endl;
    if (desenho.etiquetas.isEmpty())
        return falha(QStringLiteral("nenhuma etiqueta (^XA ... ^XZ) para desenhar"));
    const QFileInfo info(arquivo);
    for (int i = 0; i < desenho.etiquetas.size(); ++i) {
        const QString nome =
            i == 0 ? arquivo
                   : info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.").arg(i + 1) + info.suffix());
        if (!desenho.etiquetas[i].imagem.save(nome, "PNG"))
            return falha(QStringLiteral("não foi possível gravar %1").arg(nome));
    }
    return 0;
}

QByteArray lerArquivo(const QString& caminho, bool* ok)
{
    QFile f(caminho);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    // The printer text device needs a GUI application, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    filtrarAvisosDaPlataforma();
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Composes a label layout and writes it to a printer port or stdout."));
    p.addHelpOption();
    p.addOption({QStringLiteral("db"), QStringLiteral("Database URL (sqlite:DIR or postgresql://...)."),
                 QStringLiteral("URL")});
    p.addOption({QStringLiteral("layout"), QStringLiteral("Layout id."), QStringLiteral("ID")});
    p.addOption(
        {QStringLiteral("param"), QStringLiteral("Data query parameter (repeatable)."), QStringLiteral("NAME=VALUE")});
    p.addOption({QStringLiteral("engine"), QStringLiteral("station (default) or generator."), QStringLiteral("ENGINE"),
                 QStringLiteral("station")});
    p.addOption({QStringLiteral("spool"), QStringLiteral("Generator engine: queue the label on the current printer.")});
    p.addOption({QStringLiteral("port"), QStringLiteral("Printer port (COM1, LPT1, GENERIC, TSPRN, a path)."),
                 QStringLiteral("PORT")});
    p.addOption({QStringLiteral("png"),
                 QStringLiteral("Draws the label as a PNG picture (instead of standard output; beside --port)."),
                 QStringLiteral("FILE")});
    p.addOption({QStringLiteral("zpl"), QStringLiteral("Draws this printer file instead of composing a layout."),
                 QStringLiteral("FILE")});
    p.addOption({QStringLiteral("dpi"),
                 QStringLiteral("Printer resolution of the picture and of a template layout: 203, 300 or 600."),
                 QStringLiteral("DPI")});
    p.process(app);
    const QString usage = QStringLiteral(
        "usage: pesagem-etiqueta --db URL --layout ID [--param NAME=VALUE]... [--engine station|generator] "
        "[--spool] [--port PORT] [--png FILE] [--dpi 203|300|600]\n       pesagem-etiqueta --zpl FILE --png FILE [--dpi DPI]");
    const QString png = p.value(QStringLiteral("png"));
    const QMap<QString, QString> resolucoes = {{QStringLiteral("203"), QStringLiteral("1")},
                                               {QStringLiteral("300"), QStringLiteral("2")},
                                               {QStringLiteral("600"), QStringLiteral("3")}};
    const QString dpiTexto = p.isSet(QStringLiteral("dpi")) ? p.value(QStringLiteral("dpi")) : QStringLiteral("203");
    if (!resolucoes.contains(dpiTexto))
        return falha(usage);
    const int dpi = dpiTexto.toInt();
    if (p.isSet(QStringLiteral("zpl"))) {
        if (png.isEmpty())
            return falha(usage);
        bool lido = false;
        const QByteArray bytes = lerArquivo(p.value(QStringLiteral("zpl")), &lido);
        if (!lido)
            return falha(QStringLiteral("não foi possível ler %1").arg(p.value(QStringLiteral("zpl"))));
        return gravarFiguras(bytes, dpi, png);
    }
    bool ok = false;
    const double layout = p.value(QStringLiteral("layout")).toDouble(&ok);
    const QString engine = p.value(QStringLiteral("engine"));
    if (!p.isSet(QStringLiteral("db")) || !ok ||
        (engine != QLatin1String("station") && engine != QLatin1String("generator")))
        return falha(usage);
    // A template is taken at the picture's resolution; without --png and --dpi, at the station's setting.
    const QString resolucao =
        (p.isSet(QStringLiteral("dpi")) || !png.isEmpty()) ? resolucoes.value(dpiTexto) : QString();
    const QString portaPedida =
        p.isSet(QStringLiteral("port")) ? p.value(QStringLiteral("port")) : QStringLiteral("/dev/stdout");

    ParametrosEtiqueta parametros;
    TParametrosEtiquetaList lista;
    for (const QString& par : p.values(QStringLiteral("param"))) {
        const int igual = par.indexOf(u'=');
        if (igual <= 0)
            return falha(QStringLiteral("--param expects NAME=VALUE: %1").arg(par));
        auto* e = new TParametrosEtiqueta;
        e->nome = par.left(igual);
        e->valor = valorTipado(par.mid(igual + 1), &e->tipoDados);
        lista.Add(e);
        parametros.append({e->nome, e->valor});
    }

    try {
        Database db(QStringLiteral("Data_Base"));
        db.open(p.value(QStringLiteral("db")));
        Query q(db, QStringLiteral("SELECT NOVO_LAYOUT, ATIVO FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID"));
        q.bind(QStringLiteral("ID"), layout);
        q.exec();
        const bool existe = q.next();
        const bool modelo = existe && q.value(0).toInt() == 1;
        const bool ativo = existe && q.value(1).toInt() != 0;
        q.finish();
        const QString id = QString::number(layout, 'g', 15);
        // Composes the label and sends it to a port; the exit status.
        const auto compor = [&](const QString& porta) -> int {
            if (modelo) {
                ImprimirEtiquetaZPL(lista, porta, {}, resolucao, layout, db);
                return 0;
            }
            if (!ativo)
                return falha(QStringLiteral("O Layout (") + id +
                             QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
            if (engine == QLatin1String("station")) {
                imprimirLayoutEstacao(db, porta, layout, parametros);
                return 0;
            }
            // The generator engine is the production label generator itself, run here synchronously: the
            // parameters fill its label record, and its messages go to standard error.
            TEtiqueta etq;
            etq.imprimeTesteira = true;
            etq.numeroCaixa = QStringLiteral("ISENTO");
            etq.idLayoutImpressao = layout;
            etq.portaImpressora = porta;
            etq.usaSpoolImpressora = p.isSet(QStringLiteral("spool"));
            etq.dataValidade = QDateTime::currentDateTime().addYears(1);
            for (const auto& [nome, valor] : parametros)
                preencheEtiqueta(etq, nome.toUpper(), valor);
            bool houveMensagem = false;
            SincroniaGerador sincronia;
            sincronia.mensagem = [&](const QString& m, int, bool) {
                houveMensagem = true;
                QTextStream(stderr) << m << Qt::endl;
            };
            GeradorEtiqueta gerador(etq, false, db, sincronia);
            gerador.parametrosExtras = parametros;
            gerador.Execute();
            if (!gerador.etiquetaImpressa && !houveMensagem)
                return falha(QStringLiteral("Etiqueta não impressa"));
            return gerador.etiquetaImpressa ? 0 : 1;
        };
        if (!png.isEmpty()) {
            // The picture is drawn from the bytes the port would get, composed into a file of their own.
            QTemporaryDir pasta;
            const QString arquivo = pasta.filePath(QStringLiteral("etiqueta.prn"));
            if (const int r = compor(arquivo))
                return r;
            bool lido = false;
            const QByteArray bytes = lerArquivo(arquivo, &lido);
            if (const int r = gravarFiguras(bytes, dpi, png))
                return r;
            if (!p.isSet(QStringLiteral("port")))
                return 0;
        }
        return compor(portaPedida);
    } catch (const Erro& e) {
        return falha(e.mensagem());
    }
}
