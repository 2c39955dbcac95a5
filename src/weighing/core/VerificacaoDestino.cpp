/*
 * Decides whether the carcass or box behind a label may enter the production order, given what the
 * order's destination markets demand. The two validarExigencias entries load the destination and
 * the box and then run exigencias(), which makes its checks in a fixed order and stops at the
 * first failure through recusa(). All of them share estado_: ids, box and slaughter record found
 * early are used by later steps and stay there for the caller. Return values differ: the
 * validarExigencias functions answer true for accepted, validarProcedenciaOrdem() answers true for
 * refused.
 */
#include "weighing/core/VerificacaoDestino.h"

#include "devices/CodigoEtiqueta.h"
#include "labels/core/EtiquetaEstacao.h"
#include "platform/Query.h"
#include "suite/RotinasDestino.h"
#include "weighing/core/LeituraEtiqueta.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace
{

QString tr(const char* texto)
{
    return QCoreApplication::translate("VerificacaoDestino", texto);
}

// A missing or null column reads as 0, so a demand that the destination row does not carry counts
// as not made. Decimal values are rounded to the nearest whole number.
int inteiro(const QVariantMap& m, const char* coluna)
{
    return qRound(m.value(QLatin1String(coluna)).toDouble());
}

// pH values compared in hundredths: the limits and readings are stored with two decimals.
qlonglong centesimos(const QVariant& v)
{
    // Rounding to whole hundredths keeps binary fractions from deciding a comparison at the limit:
    // 5.99 becomes 599 and equals a stored limit of 5.99. A null reading becomes 0.
    return std::llround(v.toDouble() * 100.0);
}

// Fifteen significant digits hide floating-point noise and trailing zeros, so 5.80 is shown as
// 5.8.
QString numero(const QVariant& v)
{
    return QString::number(v.toDouble(), 'g', 15);
}

} // namespace

VerificacaoDestino::VerificacaoDestino(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado,
                                       InterfaceLeitura& ui)
    : db_(db), ctx_(contexto), estado_(estado), ui_(ui)
{
}

// Always returns false, so a check can end with "return recusa(...)". The error flags are set
// before the message goes to the interface, so code that runs during the message already finds
// them. With manual ticked the bar code is cleared as well, and a new attempt needs it filled
// again, because validarExigenciasDestino() reads it.
bool VerificacaoDestino::recusa(const QString& texto, int fonte, EstiloRecusa estilo, bool marcaGancheira)
{
    if (ctx_.rearmaLeitorDigitado())
        estado_.erroUSB = true;
    if (marcaGancheira && estado_.lendoGancheira)
        estado_.erroEtqGancheira = true;
    if (ctx_.manualMarcado)
        estado_.codBarra.clear();
    estado_.vErro = true;
    ui_.recusa(Recusa{texto, fonte, estilo, true, ctx_.manualMarcado});
    return false;
}

bool VerificacaoDestino::validarExigenciasDestino(const QString& lado)
{
    destino_ = verificaDestino(db_, ctx_.idOrdemProducao.toDouble());
    QString numero;
    // The box already in estado_ is reused only in plain reader mode, outside a hook-rack reading
    // and when it is not empty. In all other cases it is looked up again from the bar code, so a
    // box left by an earlier read is not judged in its place.
    if (ctx_.formaEntrada != EntradaLeitor || estado_.lendoGancheira || estado_.caixa.isEmpty()) {
        const QString codigo = aparaCodigo(estado_.codBarra);
        // A quarter label's code serves as the box number itself; other codes are translated
        // through numeroCaixa(), and one without a result gives an empty number.
        numero = classificaCodigo(codigo) == TipoCodigo::Quarteio
                     ? codigo
                     : LeituraEtiqueta::numeroCaixa(db_, ctx_.codigoEmpresa, codigo).value_or(QString());
        estado_.caixa = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, numero);
    }
    // The number stored with the box replaces the one derived from the code, because the checks
    // look at its first letter and search by it.
    if (!estado_.caixa.isEmpty())
        numero = estado_.caixa.value(QStringLiteral("NUMERO_CAIXA")).toString();
    return exigencias(letraBanda(lado), numero);
}

// For a caller that already knows the box and the carcass. The ids passed in overwrite those in
// estado_; with a nonzero idRegistroAbate, exigencias() skips its own search for the slaughter
// record.
bool VerificacaoDestino::validarExigenciasDestinoCaixa(const QString& numeroCaixa, qlonglong idRegistroAbate,
                                                       const QString& lado, qlonglong idCarcacaPesagem)
{
    destino_ = verificaDestino(db_, ctx_.idOrdemProducao.toDouble());
    estado_.caixa = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, numeroCaixa);
    estado_.idRegistroAbate = idRegistroAbate;
    estado_.idCarcacaPesagem = idCarcacaPesagem;
    return exigencias(letraBanda(lado), numeroCaixa);
}

bool VerificacaoDestino::exigencias(const QString& letra, const QString& numeroCaixa)
{
    const QVariantMap& caixa = estado_.caixa;
    // These orders and movements are exempt from all the destination checks, so nothing below runs
    // and estado_.registroAbate is not refreshed.
    if (ctx_.operacaoOrdem == QLatin1String("R") || ctx_.formaMovimentacao == QLatin1String("S"))
        return true;
    // A box tied to a planning or reception item is accepted without carcass checks, unless it
    // comes from quartering. Quartering shows in two ways, a number starting with R or a filled
    // ID_QUARTEIO, and either one sends the box through the full checks.
    if (!caixa.isEmpty() &&
        (!caixa.value(QStringLiteral("ID_ITEM_TABELA_PCP")).isNull() ||
         !caixa.value(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).isNull()) &&
        !numeroCaixa.startsWith(u'R') && caixa.value(QStringLiteral("ID_QUARTEIO")).isNull())
        return true;

    const bool exigeDataAbate = inteiro(destino_, "DATA_ABATE") == 1;
    const bool exigePh = inteiro(destino_, "PH") == 1;
    const bool exigeMaturacao = inteiro(destino_, "TEMPO_MATURACAO") == 1;
    const bool exigeCronologia = inteiro(destino_, "EXIGENCIA_CRONOLOGIA") == 1;
    // These four demands need the slaughter record, so it is searched for only when one of them is
    // set and the reading has not supplied it. Without such a demand a box with no known slaughter
    // record goes on to the remaining checks.
    if ((exigeDataAbate || exigePh || exigeMaturacao || exigeCronologia) && estado_.idRegistroAbate == 0) {
        if (numeroCaixaPesquisavel(numeroCaixa)) {
            Query q(db_, QStringLiteral("SELECT Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM FROM VALTA_PCP.LOTE_ENTRADA "
                                        "L JOIN VALTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA JOIN "
                                        "VALTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
                                        "WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"));
            q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
            q.exec();
            if (q.next()) {
                // Both ids are kept in estado_, since the pH, maturation and disqualification
                // queries bind the record's id and registroAbate() receives the carcass's.
                estado_.idRegistroAbate = q.value(0).toLongLong();
                estado_.idCarcacaPesagem = q.value(1).toLongLong();
            }
            q.finish();
        }
        if (estado_.idRegistroAbate == 0)
            return recusa(tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!") + u'\n' +
                              tr("Não é possível obter dados necessários para validação de exigências do destino "
                                 "informado nos Itens da Ordem de Venda desta O.P. !") +
                              u'\n' + tr("Esta etiqueta não pode ser lida nesta O.P.!"),
                          16);
    }

    const QVariant idCaixa = caixa.value(QStringLiteral("ID_LOTE_ENTRADA"));
    // The row may be empty. The provenance checks are then skipped, while a demanded slaughter
    // date refuses the box. It is also left in estado_ for use after this check.
    const QVariantMap registro =
        LeituraEtiqueta::registroAbate(db_, idCaixa, letra, idOuNulo(estado_.idCarcacaPesagem));
    estado_.registroAbate = registro;

    // Runs whatever the destination demands: a returned market text means that the slaughter lot
    // is disqualified there, and the text goes into the message.
    const QString desclassificado =
        Suite::desclassificaDestinoAbate(db_, registro.value(QStringLiteral("ID_LOTE_ABATE")), ctx_.idOrdemProducao);
    if (!desclassificado.isEmpty())
        return recusa(tr("Operação não permitida!") + u'\n' +
                          tr("Esta carcaça pertence a um lote desclassificado para o Mercado de Destino ") +
                          desclassificado + u'!',
                      18);

    if (!registro.isEmpty()) {
        // Each row pairs one destination of the order with the carcass's provenance and tells
        // whether that pair is allowed. The rows follow the order's own ranking of destinations,
        // so the first one that fails is the one named to the operator.
        Query q(db_, QStringLiteral("SELECT D_P.SIGLA SIGLA_PROCEDENCIA, D_D.SIGLA SIGLA_DESTINO, DP.PERMITIR, "
                                    "D_D.DESCRICAO DESCRICAO_DESTINO, D_P.DESCRICAO DESCRICAO_PROCEDENCIA, "
                                    "DP.EXIGE_CLASSIFICACAO_CHILE, DP.CLASSIFICACOES_PERMITIDAS, "
                                    "DP.ID_DESTINO_PROCEDENCIA, D_D.ID_DESTINO_ABATE FROM ") +
                         Suite::sqlDestinosOrdem() +
                         QStringLiteral(" X JOIN VALTA_PEC.DESTINO_ABATE_PROCEDENCIA DP ON DP.ID_DESTINO_ABATE = "
                                        "X.ID_DESTINO_ABATE JOIN VALTA_PEC.DESTINO_ABATE D_P ON D_P.ID_DESTINO_ABATE = "
                                        "DP.ID_DESTINO_PROCEDENCIA JOIN VALTA_PEC.DESTINO_ABATE D_D ON "
                                        "D_D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE WHERE DP.ID_DESTINO_PROCEDENCIA = "
                                        "CAST(:ID_DESTINO_PROCEDENCIA AS INTEGER) ORDER BY X.ORDEM_DESTINO, "
                                        "D_D.ID_DESTINO_ABATE"));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao.toLongLong());
        const QVariant procedencia = registro.value(QStringLiteral("ID_DESTINO_PROCEDENCIA"));
        q.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"), idOuNulo(procedencia));
        q.exec();
        std::vector<QVariantMap> origens;
        while (q.next())
            origens.push_back(linhaAtual(q));
        q.finish();
        // No row means that nobody has set up this provenance for the order's destinations. That
        // blocks the entry only with habilitadoUE; otherwise the empty list just leaves the loop
        // below with nothing to check.
        if (ctx_.habilitadoUE && origens.empty())
            return recusa(tr("Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta "
                             "Ordem de Produção.") +
                              u'\n' +
                              tr("Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!"),
                          18, EstiloRecusa::TextoGrande, true);
        // Each side of the carcass has its own Chile classification; any letter other than A takes
        // side B's.
        const QString classificacao = registro
                                          .value(letra == QLatin1String("A") ? QStringLiteral("CLASSIFICACAO_CHILE_A")
                                                                             : QStringLiteral("CLASSIFICACAO_CHILE_B"))
                                          .toString();
        for (const QVariantMap& o : origens) {
            // A null PERMITIR reads as 0 and so refuses under habilitadoUE. The classification
            // test that follows applies with or without it.
            if (ctx_.habilitadoUE && inteiro(o, "PERMITIR") == 0)
                return recusa(tr("O Mercado Destino \"") + o.value(QStringLiteral("SIGLA_DESTINO")).toString() +
                                  tr("\" - ") + o.value(QStringLiteral("DESCRICAO_DESTINO")).toString() +
                                  tr(" da O.V. não permite carcaças habilitada para \"") +
                                  o.value(QStringLiteral("SIGLA_PROCEDENCIA")).toString() + tr("\" - ") +
                                  o.value(QStringLiteral("DESCRICAO_PROCEDENCIA")).toString(),
                              18);
            if (inteiro(o, "EXIGE_CLASSIFICACAO_CHILE") == 1) {
                bool permitida = false;
                // The allowed classes are separated by semicolons and compared without outer
                // spaces, so "A; B" admits "B". An unclassified carcass matches nothing, and an
                // empty list admits no carcass.
                for (const QString& c :
                     o.value(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).toString().split(u';', Qt::SkipEmptyParts))
                    permitida = permitida || (!classificacao.isEmpty() && c.trimmed() == classificacao.trimmed());
                if (!permitida)
                    return recusa(tr("O Mercado Destino \"") + o.value(QStringLiteral("DESCRICAO_DESTINO")).toString() +
                                      tr("\" da O.V. não permite a Classificação Chile \"") + classificacao + u'"',
                                  18);
            }
        }
    }

    if (exigeDataAbate) {
        // The order's date is checked first, because without it there is nothing to compare the
        // carcass with and the operator needs a different message.
        if (!ctx_.dataAbateOrdem.isValid())
            return recusa(tr("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção "
                             "na Aba \"Lote Matéria-Prima\"."),
                          20);
        const QDateTime dataCarcaca = Dialect::toDateTime(registro.value(QStringLiteral("DATA_ABATE")));
        // Only the calendar day counts, so two times on the same day agree. A missing record or an
        // unreadable date is refused like a different day.
        if (registro.isEmpty() || !dataCarcaca.isValid() || dataCarcaca.date() != ctx_.dataAbateOrdem.date())
            return recusa(tr("A data de abate da ordem de produção (") + dataCurta(ctx_.dataAbateOrdem) +
                              tr(") não é a mesma do abate da carcaça (") + dataCurta(dataCarcaca) + tr("). ") + u'\n' +
                              (inteiro(destino_, "ORDEM_EXPORTACAO") == 1
                                   ? tr("E o destino informado na Ordem de Venda exige que essas datas sejam iguais!")
                                   : tr("E o destino M.I. exige que essas datas sejam iguais!")),
                          20);
    }

    if (exigePh || exigeMaturacao) {
        // Joins two sources of pH and maturation: the chamber history of the slaughter record, and
        // the reception the box was traced from. Sorting by columns 8 and 10, RECEBIDA and then
        // ORDEM, puts chamber rows first in id order and the reception last. The front row is
        // therefore the lowest-id chamber entry, or the reception when there is no chamber
        // history.
        Query q(db_, QStringLiteral(
                         "SELECT H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA, COALESCE(H.NUMERO_CAMARA, 0) || ' - "
                         "' || COALESCE(H.DESCRICAO_CAMARA, '') CAMARA, R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO, "
                         "COALESCE(H.MATURACAO, 0) MATURACAO, H.VALOR_PH, 0 RECEBIDA, 0 HORAS_RECEBIDA, "
                         "H.ID_HISTORICO_ABERTURA_CAMARA ORDEM FROM VALTA_PEC.HISTORICO_ABERTURA_CAMARA H JOIN "
                         "VALTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE WHERE "
                         "H.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE UNION ALL SELECT NULL, NULL, '', NULL, NULL, CASE "
                         "WHEN RP.MATURACAO_SANITARIA IS NULL THEN 0 ELSE 1 END, RP.VALOR_PH, 1, "
                         "COALESCE(RP.MATURACAO_SANITARIA, 0), 0 FROM VALTA_PCP.LOTE_ENTRADA L JOIN "
                         "VALTA_PCP.RECEPCAO_ITEM_RASTREADO RI ON RI.ID_RECEPCAO_ITEM_RASTREADO = L.ID_RASTREIO_ORIGEM "
                         "JOIN VALTA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = RI.ID_RECEPCAO_PRODUTO WHERE "
                         "L.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS INTEGER) ORDER BY 8, 10"));
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), estado_.idRegistroAbate);
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idOuNulo(idCaixa));
        q.exec();
        std::vector<QVariantMap> linhas;
        while (q.next())
            linhas.push_back(linhaAtual(q));
        q.finish();
        // Neither source knows the carcass, so pH and maturation cannot be judged and the box is
        // refused.
        if (linhas.empty())
            return recusa(tr("PH não informado para esta Carcaça!") + u'\n' + tr("Data Abate: ") +
                              dataCurta(registro.value(QStringLiteral("DATA_ABATE"))) + u'\n' + tr("Sequência: ") +
                              registro.value(QStringLiteral("SEQUENCIA_ABATE")).toString(),
                          22);
        const QVariantMap& primeira = linhas.front();
        if (exigePh && ctx_.habilitadoUE) {
            // The first row alone decides whether the matured or the ordinary limits apply, and
            // those limits then hold for every row in the loop.
            const bool maturada = inteiro(primeira, "MATURACAO") == 1;
            const QVariant minimo =
                destino_.value(maturada ? QStringLiteral("MINIMO_PH_MATURADO") : QStringLiteral("MINIMO_PH"));
            const QVariant maximo =
                destino_.value(maturada ? QStringLiteral("MAXIMO_PH_MATURADO") : QStringLiteral("MAXIMO_PH"));
            // Every reading must lie within the limits, both ends included. With limits of 5.40
            // and 5.99, a reading of 5.99 passes (599) and 6.00 is refused (600). A missing
            // reading counts as 0 and fails any positive minimum.
            for (const QVariantMap& l : linhas) {
                const QVariant ph = l.value(QStringLiteral("VALOR_PH"));
                if (centesimos(ph) < centesimos(minimo) || centesimos(ph) > centesimos(maximo))
                    return recusa(tr("Esta carcaça não está classificada por PH!") + u'\n' + tr("PH Carcaça = ") +
                                      numero(ph) + u'\n' + tr("PH Mercado Destino = ") + numero(minimo) + tr(" a ") +
                                      numero(maximo),
                                  22);
            }
        } else if (exigePh) {
            const int modelo = inteiro(destino_, "MODELO_RASTREABILIDADE");
            const QString resultado = primeira.value(QStringLiteral("RESULTADO_CLASSIFICACAO")).toString().trimmed();
            // Without habilitadoUE the recorded classification is judged instead of the pH value.
            // Models 2 and 3 accept only "EX", so a blank result, which is also what a reception
            // row carries, is refused.
            if ((modelo == 2 || modelo == 3) && resultado != QLatin1String("EX"))
                return recusa(tr("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. ") +
                                  u'\n' +
                                  tr("E o destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                              20);
            // Model 1 is milder: only "NE" is refused, and a blank result passes. Other models
            // make no pH check here.
            if (modelo == 1 && resultado == QLatin1String("NE"))
                return recusa(tr("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não "
                                 "Exportável na Digitação de PH. ") +
                                  u'\n' +
                                  tr("E o destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                              20);
        }
        if (exigeMaturacao) {
            // Judged on the first row only. A reception row counts as matured when its sanitary
            // maturation is not null, even if it is 0 hours; the hours are compared next.
            if (inteiro(primeira, "MATURACAO") == 0)
                return recusa(tr("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de "
                                 "PH!!"),
                              22);
            // Received goods carry their maturation hours ready made, while the plant's own
            // carcasses get them from the time between the chamber's closing and its opening.
            const qlonglong horas =
                inteiro(primeira, "RECEBIDA") == 1
                    ? primeira.value(QStringLiteral("HORAS_RECEBIDA")).toLongLong()
                    : Suite::horasEntre(Dialect::toDateTime(primeira.value(QStringLiteral("DATA_FECHAMENTO_CAMARA"))),
                                        Dialect::toDateTime(primeira.value(QStringLiteral("DATA_ABERTURA_CAMARA"))));
            const qlonglong exigidas = inteiro(destino_, "QTDE_TEMPO_MATURACAO");
            // Reaching the required time exactly is enough: with 24 hours required, 24 passes and
            // 23 is refused.
            if (horas < exigidas)
                return recusa(
                    tr("A quantidade de tempo de maturação - ") + QString::number(exigidas) +
                        tr(" hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (") +
                        primeira.value(QStringLiteral("CAMARA")).toString() + tr(") - ") + QString::number(horas) +
                        tr(" hora(s) -. ") + u'\n' +
                        tr("E o destino informado na Ordem de Venda exige que seja maior ou igual.!!"),
                    20);
        }
    }

    if (inteiro(destino_, "CLASSIFICADO_ABATE") == 1 || ctx_.habilitadoUE) {
        // Finds the anomalies recorded for this slaughter record whose reason disqualifies the
        // carcass in one of the order's destinations. An anomaly marked 'AB' concerns both sides;
        // otherwise its side must be the one read, so a fault on side A does not block side B.
        Query q(db_, QStringLiteral("SELECT M.MOTIVO_DESCLASSIFICACAO, TRIM(D.SIGLA) SIGLA_MERCADO FROM ") +
                         Suite::sqlDestinosOrdem() +
                         QStringLiteral(" X JOIN VALTA_PEC.DESTINO_ABATE_MOTIVO M ON M.ID_DESTINO_ABATE = "
                                        "X.ID_DESTINO_ABATE JOIN VALTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = "
                                        "X.ID_DESTINO_ABATE WHERE M.DESCLASSIFICA = 1 AND EXISTS (SELECT 1 FROM "
                                        "VALTA_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE "
                                        "AND H.ID_MOTIVO = M.ID_MOTIVO AND (H.BANDA = 'AB' OR H.BANDA = "
                                        "CAST(:BANDA AS VARCHAR(2)))) ORDER BY X.ORDEM_DESTINO, D.ID_DESTINO_ABATE, "
                                        "M.ID_MOTIVO"));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao.toLongLong());
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), estado_.idRegistroAbate);
        q.bind(QStringLiteral("BANDA"), letra);
        q.exec();
        QStringList motivos;
        QString sigla;
        while (q.next()) {
            motivos << q.text(QStringLiteral("MOTIVO_DESCLASSIFICACAO"));
            sigla = q.text(QStringLiteral("SIGLA_MERCADO"));
        }
        q.finish();
        if (!motivos.isEmpty()) {
            // All the reasons found are joined and kept in estado_ as well, so they remain
            // available after the message.
            estado_.vMensagensMotivos = motivos.join(QStringLiteral(" , "));
            return recusa(tr("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino ") + sigla +
                              u'\n' + tr("Motivo(s) :") + estado_.vMensagensMotivos,
                          18);
        }
    }

    if (exigeCronologia) {
        const int minimo = inteiro(destino_, "MES_MININO_CRONOLOGIA");
        const int maximo = inteiro(destino_, "MES_MAXIMO_CRONOLOGIA");
        // The carcass's whole age range must fit inside the destination's. For a destination of 0
        // to 30 months, a carcass of 24 to 30 passes, but one of 24 to 36 is refused because 30 is
        // less than 36.
        if (minimo > estado_.minimoMesesCronologia || maximo < estado_.maximoMesesCronologia)
            return recusa(tr("Esta carcaça possui uma cronologia(") + QString::number(estado_.minimoMesesCronologia) +
                              tr(" - ") + QString::number(estado_.maximoMesesCronologia) +
                              tr(") não válida para o Destino da Ordem de Venda que prevê Cronologia de \"") +
                              QString::number(minimo) + tr(" à ") + QString::number(maximo) + tr("\". ") + u'\n' +
                              tr("O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"),
                          18);
    }
    return true;
}

// Checks the carcass's provenance against the list kept for the order itself. True means refused
// with the message already shown, and false means that the entry may go on, the reverse of the
// destination checks. It reports straight to ui_ without recusa(), so vErro and the other error
// flags stay as they were.
bool VerificacaoDestino::validarProcedenciaOrdem()
{
    const QVariantMap registro =
        LeituraEtiqueta::registroAbate(db_, idOuNulo(estado_.idLoteEntrada), letraBanda(QString::number(estado_.banda)),
                                       idOuNulo(estado_.idCarcacaPesagem));
    Query ativa(db_, QStringLiteral("SELECT ATIVAR_VALIDACAO_PROCEDENCIA FROM VALTA_PCP.LINHA_PRODUCAO WHERE "
                                    "ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"));
    ativa.bind(QStringLiteral("ID_LINHA_PRODUCAO"), ctx_.idLinhaProducao);
    // The check is switched on per production line; a line without a row, or with a null flag,
    // counts as switched off.
    if (ativa.scalar().toInt() != 1)
        return false;
    const QVariant procedencia = registro.value(QStringLiteral("ID_DESTINO_PROCEDENCIA"));
    const QVariant idProcedencia = idOuNulo(procedencia);
    Query permitida(db_,
                    QStringLiteral("SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO_PROCEDENCIA WHERE ID_DESTINO_ABATE = "
                                   "CAST(:ID_DESTINO_ABATE AS INTEGER) AND ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
    permitida.bind(QStringLiteral("ID_DESTINO_ABATE"), idProcedencia);
    permitida.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao.toLongLong());
    // Any row for this order and provenance is enough to allow it. The queries below only gather
    // text for the refusal.
    if (!permitida.scalar().isNull())
        return false;
    Query sigla(db_, QStringLiteral("SELECT TRIM(SIGLA) SIGLA FROM VALTA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = "
                                    "CAST(:ID_DESTINO_ABATE AS INTEGER)"));
    sigla.bind(QStringLiteral("ID_DESTINO_ABATE"), idProcedencia);
    const QString siglaProcedencia = sigla.scalar().toString();
    Query lista(db_, QStringLiteral("SELECT PP.ID_DESTINO_ABATE, TRIM(DA.SIGLA) SIGLA FROM "
                                    "VALTA_PCP.ORDEM_PRODUCAO_PROCEDENCIA PP JOIN VALTA_PEC.DESTINO_ABATE DA ON "
                                    "DA.ID_DESTINO_ABATE = PP.ID_DESTINO_ABATE WHERE PP.ID_ORDEM_PRODUCAO = "
                                    ":ID_ORDEM_PRODUCAO ORDER BY PP.ID_DESTINO_ABATE"));
    lista.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao.toLongLong());
    lista.exec();
    QStringList siglas;
    while (lista.next()) {
        QString s = lista.text(QStringLiteral("SIGLA"));
        if (s.contains(u' ') || s.contains(u',') || s.contains(u'"'))
            s = u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
        siglas << s;
    }
    lista.finish();
    const QString permitidas =
        siglas.isEmpty() ? tr("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.")
                         : siglas.join(u',');
    ui_.recusa(Recusa{tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"") + siglaProcedencia +
                          tr("\" e não está permitida para esta Ordem de Produção! Procedências permitidas: (") +
                          permitidas + QStringLiteral(")!"),
                      20, EstiloRecusa::Erro, false, true});
    return true;
}

// Tells whether carcass and order must share a slaughter date. It reloads destino_ even when it
// answers at once, so the member describes the current order afterwards.
bool VerificacaoDestino::exigeDataAbateIgual()
{
    destino_ = verificaDestino(db_, ctx_.idOrdemProducao.toDouble());
    // Unless the setting is exactly 1, the market is not consulted and equal dates are required.
    if (ctx_.dataAbateMercadoDestino != 1)
        return true;
    // An export order follows its own destination's flag; a domestic one has to look up the
    // domestic market's row instead.
    if (inteiro(destino_, "ORDEM_EXPORTACAO") != 0)
        return inteiro(destino_, "DATA_ABATE") == 1;
    Query q(db_, QStringLiteral("SELECT D.DATA_ABATE FROM VALTA_PEC.DESTINO_ABATE D WHERE D.MERCADO_INTERNO = 1 AND "
                                "D.TIPO_DESTINO = 'D' ORDER BY D.ID_DESTINO_ABATE"));
    q.exec();
    const bool existe = q.next();
    // Only the first domestic destination by id is used. With no such row the equal date is
    // required, while a row holding null reads as 0 and does not require it.
    const int valor = existe ? q.value(0).toInt() : 0;
    q.finish();
    return !existe || valor == 1;
}

// Gives the slaughter date that the box imposes, or nothing when it imposes none. It works on
// estado_.caixa, so the box must have been loaded before. The date is tested first because that
// costs no query, and the market rule comes last.
std::optional<QDate> VerificacaoDestino::dataAbateExigida()
{
    const QDate data = Dialect::toDateTime(estado_.caixa.value(QStringLiteral("DATA_ABATE"))).date();
    if (!data.isValid())
        return std::nullopt;
    if (!LeituraEtiqueta::semQuarteio(db_, estado_.caixa.value(QStringLiteral("NUMERO_CAIXA")).toString()))
        return std::nullopt;
    if (!exigeDataAbateIgual())
        return std::nullopt;
    return data;
}
