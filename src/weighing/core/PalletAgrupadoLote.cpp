/*
 * Weighs a group of boxes, one product under one production table or one reception, as though it
 * were a single pallet. carregar decodes the label and reads the boxes through caixas without
 * writing. registrar then takes that load and a weight, lets escolheCaixas pick the boxes, has
 * divide replace them when no single box matches, and passes the resulting box through validation
 * and piece registration. estado_ carries the box identity and the vErro flag between these steps,
 * and a raised vErro ends in a rollback. buscaEtiquetas stands apart: it needs no load and lists
 * the labels that can be read.
 */
#include "weighing/core/PalletAgrupadoLote.h"

#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/RotinasEstoque.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

namespace
{

// The class offers no tr() of its own here, so the context is given by hand. When no translation
// is installed, Qt returns the source text itself.
QString tr(const char* texto)
{
    return QCoreApplication::translate("PalletAgrupadoLote", texto);
}

// Builds the refusals of the loading step. They carry ctx_.rearmaLeitorDigitado(), while those
// raised in registrar pass false in that position.
Recusa mensagem(const QString& texto, const ContextoLeitura& ctx)
{
    return Recusa{texto, 20, EstiloRecusa::TextoGrande, true, ctx.rearmaLeitorDigitado(), false};
}

// The columns of VALTA_PCP.LOTE_ENTRADA, in upper case, as the engine reports them.
QStringList colunasLoteEntrada(Database& db)
{
    // The condition is false for any row, so the query brings back column metadata and no data.
    // Upper case matters because divide compares these names with upper-case literals.
    Query q(db, QStringLiteral("SELECT * FROM VALTA_PCP.LOTE_ENTRADA WHERE 1 = 0"));
    q.exec();
    QStringList r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r << rec.fieldName(i).toUpper();
    q.finish();
    return r;
}

// Named placeholders for a list of ids (:ID0, :ID1, ...), each bound as a value.
QString marcadores(std::size_t n)
{
    // Three ids give ":ID0, :ID1, :ID2". Zero ids would give an empty IN (), so callers pass a
    // non-empty list.
    QStringList m;
    for (std::size_t i = 0; i < n; ++i)
        m << QStringLiteral(":ID%1").arg(i);
    return m.join(QStringLiteral(", "));
}

// Uses the same numbering as marcadores, so both must receive the same list. The names are bound
// without the colon.
void ligaIds(Query& q, const std::vector<qlonglong>& ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i)
        q.bind(QStringLiteral("ID%1").arg(i), ids[i]);
}

} // namespace

// Works on positions, so the caller must keep pesos in the same order as its own rows. With boxes
// of 10, 5 and 12, a weight of 12 returns index 2 alone; with 10, 5 and 8 it returns indices 0 and
// 1, whose sum of 15 covers it.
EscolhaCaixas escolheCaixas(const std::vector<Peso>& pesos, Peso peso)
{
    EscolhaCaixas r;
    if (peso <= Peso())
        return r;
    // The exact match is searched over the whole list before any summing, so a fitting box late in
    // the list wins over earlier ones and no split is needed. Among equal weights the first is
    // taken.
    for (std::size_t i = 0; i < pesos.size(); ++i) {
        if (pesos[i] == peso) {
            r.exata = true;
            r.indices = {i};
            return r;
        }
    }
    Peso soma;
    // The sum is tested before each addition, so the loop stops at the first box that reaches the
    // weight and takes none beyond it.
    for (std::size_t i = 0; i < pesos.size() && soma < peso; ++i) {
        soma += pesos[i];
        r.indices.push_back(i);
    }
    // All the boxes together fall short: for 10, 5 and 8 a weight of 30 leaves the sum at 23. A
    // partial choice would be misleading, so the list goes back empty.
    if (soma < peso)
        r.indices.clear();
    return r;
}

PalletAgrupadoLote::PalletAgrupadoLote(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado)
    : db_(db), ctx_(contexto), estado_(estado)
{
}

QString PalletAgrupadoLote::textoNaoEncontrado()
{
    return tr("Pallet não Encontrado!");
}

// Used when boxes were found but their total weight is not positive; a group without boxes gets
// textoNaoEncontrado instead.
QString PalletAgrupadoLote::textoSemEtiquetas()
{
    return tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!");
}

QString PalletAgrupadoLote::textoPesoZero()
{
    return tr("O Peso deve ser maior que zero!");
}

// The comparison behind this text is with the total of the whole group, not with one box.
QString PalletAgrupadoLote::textoPesoMaior()
{
    return tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!");
}

QString PalletAgrupadoLote::textoFalhaNovaPesagem()
{
    return tr("Falha na geração da nova pesagem!");
}

QString PalletAgrupadoLote::textoInformeProduto()
{
    return tr("Atenção! É necessário informar o produto. ");
}

// One statement serves both label types: the :TIPO test lets only the matching half of the UNION
// return rows. The result is ordered by production date, then pallet or reception, then box id,
// and escolheCaixas consumes boxes in that order, so the oldest production goes first.
std::vector<LinhaPalletAgrupado> PalletAgrupadoLote::caixas(const CodigoAgrupadoLote& codigo,
                                                            const QVariant& idRastreioOrigem)
{
    // Shared by both halves so that they agree on what an open box is: neither shipped nor
    // cancelled, with a null flag counting as 0. A tracking id of 0 switches the last condition
    // off, and a null QVariant also converts to 0.
    const QString filtro = QStringLiteral(
        "PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND COALESCE(LE.EXPEDIDO, 0) = 0 AND COALESCE(LE.CANCELADO, 0) = 0 AND "
        "(:ID_RASTREIO_ORIGEM = 0 OR COALESCE(LE.ID_RASTREIO_ORIGEM, 0) = :ID_RASTREIO_ORIGEM)");
    Query q(db_, QStringLiteral("SELECT 'OP' TIPO, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.ID_PALLET, "
                                "LE.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, LE.PESO FROM VALTA_PCP.LOTE_ENTRADA LE JOIN "
                                "VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO WHERE :TIPO = "
                                "'OP' AND LE.ID_TABELA_PCP = :ID_CHAVE AND ") +
                     filtro +
                     QStringLiteral(" UNION ALL SELECT 'RP' TIPO, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, "
                                    "IRP.ID_RECEPCAO_PRODUTO ID_PALLET, LE.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, "
                                    "LE.PESO FROM VALTA_PCP.LOTE_ENTRADA LE JOIN VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP "
                                    "ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO JOIN "
                                    "VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO WHERE :TIPO "
                                    "= 'RP' AND IRP.ID_RECEPCAO_PRODUTO = :ID_CHAVE AND ") +
                     filtro + QStringLiteral(" ORDER BY 3, 4, 5"));
    q.bind(QStringLiteral("TIPO"), codigo.tipo)
        .bind(QStringLiteral("ID_CHAVE"), codigo.chave)
        .bind(QStringLiteral("CODIGO_PRODUTO"), QString::number(codigo.produto))
        .bind(QStringLiteral("ID_RASTREIO_ORIGEM"), idRastreioOrigem.toLongLong())
        .exec();
    std::vector<LinhaPalletAgrupado> r;
    // Sums by pallet or reception while the rows are read; a key seen for the first time starts
    // from a default Peso.
    QHash<qlonglong, Peso> porPallet;
    Peso total;
    while (q.next()) {
        LinhaPalletAgrupado l;
        l.tipo = q.value(0).toString();
        l.codbarEtiqueta = q.value(1).toString().trimmed();
        l.dataProducao = Dialect::toDateTime(q.value(2));
        l.idPallet = q.value(3).toLongLong();
        l.idEtiqueta = q.value(4).toLongLong();
        l.codigoProduto = q.value(5).toString();
        l.pesoLoteEntrada = Peso::deColuna(q.value(6));
        porPallet[l.idPallet] += l.pesoLoteEntrada;
        total += l.pesoLoteEntrada;
        r.push_back(l);
    }
    // The totals are known only after the last row, hence a second pass. With pallet 7 holding 10
    // and 5 and pallet 8 holding 8, the pallet totals are 15, 15 and 8, and each line carries the
    // group total 23.
    for (LinhaPalletAgrupado& l : r) {
        l.pesoTotalPallet = porPallet.value(l.idPallet);
        l.pesoTotal = total;
    }
    return r;
}

// A code that does not decode gives the same empty list as a group without boxes. carregado
// becomes true only at the end, and linhas is filled only then, so a refused load never hands
// boxes to registrar.
CargaPalletAgrupado PalletAgrupadoLote::carregar(const QString& codigo, const QVariant& idRastreioOrigem)
{
    CargaPalletAgrupado r;
    const auto lido = lerAgrupadoLote(codigo);
    std::vector<LinhaPalletAgrupado> linhas;
    if (lido)
        linhas = caixas(*lido, idRastreioOrigem);
    // Set before the mode check, so that the other entry modes still receive the product code
    // although they get no lines and no message.
    if (!linhas.empty())
        r.codigoProduto = linhas.front().codigoProduto;
    if (ctx_.formaEntrada != EntradaLeitorEBalanca || classificaCodigo(codigo) != TipoCodigo::AgrupadoLote)
        return r;
    r.tipo = codigo.left(2);
    // Records the refusal and raises the shared flags in one go. erroUSB is combined with OR, so a
    // value already set by an earlier step is kept.
    const auto recusa = [&](const QString& texto) {
        r.mensagens.push_back(mensagem(texto, ctx_));
        estado_.erroUSB = estado_.erroUSB || ctx_.rearmaLeitorDigitado();
        estado_.vErro = true;
        return r;
    };
    if (linhas.empty())
        return recusa(textoNaoEncontrado());
    if (linhas.front().pesoTotal <= Peso())
        return recusa(textoSemEtiquetas());
    r.linhas = std::move(linhas);
    r.carregado = true;
    return r;
}

// Replaces the taken boxes by new rows and returns the box of the weight. It opens no transaction
// itself: it relies on the one of registrar, whose rollback undoes the inserts if a later step
// returns nothing or throws. ids must not be empty and peso must be positive, both of which
// registrar ensures.
std::optional<std::pair<qlonglong, QString>>
PalletAgrupadoLote::divide(const QString& tipo, const std::vector<qlonglong>& ids, Peso peso, const QString& usuario)
{
    const bool recepcao = tipo == QLatin1String("RP");
    // The taken boxes, newest first: the newest is the model of the new boxes.
    Query tomadas(db_, QStringLiteral("SELECT ID_LOTE_ENTRADA, PESO, ID_ITEM_RECEPCAO_PRODUTO FROM "
                                      "VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN (") +
                           marcadores(ids.size()) + QStringLiteral(") ORDER BY ID_LOTE_ENTRADA DESC"));
    ligaIds(tomadas, ids);
    tomadas.exec();
    qlonglong modelo = 0;
    QVariant itemModelo;
    Peso total;
    std::vector<qlonglong> itens;
    while (tomadas.next()) {
        // Zero marks that no row has been seen yet, so only the first row, the one with the
        // highest id, sets the model.
        if (modelo == 0) {
            modelo = tomadas.value(0).toLongLong();
            itemModelo = tomadas.value(2);
        }
        // The total is read again inside the transaction instead of being taken from the load, and
        // the weight of the remainder box is derived from it.
        total += Peso::deColuna(tomadas.value(1));
        if (!tomadas.value(2).isNull())
            itens.push_back(tomadas.value(2).toLongLong());
    }
    tomadas.finish();
    // Leaves before anything is written. A reception box needs an item to copy, while an "OP" box
    // may go on without one.
    if (modelo == 0 || (recepcao && itemModelo.isNull()))
        return std::nullopt;

    // The model's stock movement, copied for each new box.
    QVariantMap movimento;
    {
        Query m(db_, QStringLiteral("SELECT * FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO WHERE ID_LOTE_ENTRADA = :ID ORDER "
                                    "BY ID_CONTA_CORRENTE_PRODUTO DESC"));
        m.bind(QStringLiteral("ID"), modelo).exec();
        // Only the first row is used, which is the latest movement of the model. If there is none
        // the map stays empty and the new boxes get no movement either.
        if (m.next())
            for (int i = 0; i < m.record().count(); ++i)
                movimento.insert(m.record().fieldName(i).toUpper(), m.value(i));
        m.finish();
    }

    // The new boxes copy every column of the model but their id, number, weight, quantity and creator.
    const QStringList colunas = colunasLoteEntrada(db_);
    // Builds one expression for each column, in the order of colunas, because INSERT and SELECT
    // match by position. Names not handled here select themselves, so a column added to the table
    // later is copied without touching this code. The CASTs give the parameters a type, as a
    // select list offers no column to infer it from.
    QStringList valores;
    for (const QString& c : colunas) {
        if (c == QLatin1String("ID_LOTE_ENTRADA"))
            valores << QStringLiteral("CAST(:ID_NOVO AS INTEGER)");
        else if (c == QLatin1String("NUMERO_CAIXA"))
            valores << QStringLiteral("CAST(:NUMERO_CAIXA AS VARCHAR(40))");
        else if (c == QLatin1String("PESO"))
            valores << QStringLiteral("CAST(:PESO AS NUMERIC(15,3))");
        else if (c == QLatin1String("QUANTIDADE"))
            valores << QStringLiteral("1");
        else if (c == QLatin1String("USUARIO_CRIACAO"))
            valores << QStringLiteral("CAST(:USUARIO AS VARCHAR(30))");
        else if (c == QLatin1String("ID_ITEM_RECEPCAO_PRODUTO"))
            valores << QStringLiteral("CAST(:ID_ITEM AS INTEGER)");
        else
            valores << c;
    }
    Query insere(db_, QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (") + colunas.join(QStringLiteral(", ")) +
                          QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :MODELO"));
    Query insereItem(
        db_, QStringLiteral("INSERT INTO VALTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                            "ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_ORIGEM, "
                            "NUMERO_CAIXA, PESO, QUANTIDADE) SELECT CAST(:ID_ITEM AS INTEGER), ID_RECEPCAO_PRODUTO, "
                            "SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_ORIGEM, CAST(:NUMERO_CAIXA AS "
                            "VARCHAR(40)), CAST(:PESO AS NUMERIC(15,3)), 1 FROM "
                            "VALTA_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_ITEM_RECEPCAO_PRODUTO = :MODELO"));
    // Copied before the boxes go: the new rows read the model.
    struct Nova {
        qlonglong id = 0, item = 0;
        QString numero;
        Peso peso;
    };
    std::vector<Nova> novas;
    // The box of the weight comes first and the remainder second. Boxes of 10 and 5 with a weight
    // of 12 become 12 and 3; with a weight of 15 the remainder is 0 and is skipped, so no empty
    // box is created.
    for (Peso p : {peso, total - peso}) {
        if (p <= Peso())
            continue;
        Nova n;
        n.id = Suite::proximoValor(db_, QStringLiteral("VALTA_PCP.SQ_LOTE_ENTRADA"));
        // Pads the sequence value with zeros to at least eight digits: 123 becomes "00000123". A
        // longer value is not cut.
        n.numero = QStringLiteral("%1").arg(Suite::proximoValor(db_, QStringLiteral("VALTA_PCP.SQ_NUMERO_CAIXA")), 8,
                                            10, QLatin1Char('0'));
        n.peso = p;
        // Outside receptions the new box keeps the item of the model, or a typed null when the
        // model has none.
        QVariant item = itemModelo.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : itemModelo;
        // Each new reception box gets an item of its own, inserted before the box row that refers
        // to it. The items of the old boxes are deleted further down and could not be reused.
        if (recepcao) {
            n.item = Suite::proximoValor(db_, QStringLiteral("VALTA_VEN.SQ_ITEM_RECEPCAO_PRODUTO"));
            item = n.item;
            insereItem.bind(QStringLiteral("ID_ITEM"), n.item)
                .bind(QStringLiteral("NUMERO_CAIXA"), n.numero)
                .bind(QStringLiteral("PESO"), p.texto())
                .bind(QStringLiteral("MODELO"), itemModelo)
                .exec();
        }
        insere.bind(QStringLiteral("ID_NOVO"), n.id)
            .bind(QStringLiteral("NUMERO_CAIXA"), n.numero)
            .bind(QStringLiteral("PESO"), p.texto())
            .bind(QStringLiteral("USUARIO"), usuario.trimmed())
            .bind(QStringLiteral("ID_ITEM"), item)
            .bind(QStringLiteral("MODELO"), modelo)
            .exec();
        // Box id, number, weight, quantity and user belong to the new box; the date, kind,
        // company, warehouse and other fields come from the movement of the model.
        if (!movimento.isEmpty()) {
            Suite::MovimentoCaixa m;
            m.data = Dialect::toDateTime(movimento.value(QStringLiteral("DATA_MOVIMENTO")));
            m.especieMovimento = movimento.value(QStringLiteral("ESPECIE_MOVIMENTO"));
            m.idLoteEntrada = n.id;
            m.peso = p;
            m.sequencialProduto = movimento.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
            m.tipoMovimento = movimento.value(QStringLiteral("TIPO_MOVIMENTO"));
            m.numeroCaixa = n.numero;
            m.codigoEmpresa = movimento.value(QStringLiteral("CODIGO_EMPRESA"));
            m.idParametroLote = movimento.value(QStringLiteral("ID_PARAMETRO_LOTE"));
            m.quantidade = 1;
            m.idLinhaProducao = movimento.value(QStringLiteral("ID_LINHA_PRODUCAO"));
            m.codigoAlmoxarifado = movimento.value(QStringLiteral("CODIGO_ALMOXARIFADO"));
            m.operacao = movimento.value(QStringLiteral("OPERACAO")).toString();
            m.usuario = usuario.trimmed();
            Suite::incluirContaCorrente(db_, m);
        }
        novas.push_back(n);
    }
    Query apaga(db_, QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN (") +
                         marcadores(ids.size()) + QStringLiteral(") AND COALESCE(CANCELADO, 0) = 0"));
    // The placeholders of this statement are numbered from the same ids as in the first query, so
    // the same list is bound again.
    ligaIds(apaga, ids);
    apaga.exec();
    // A box another station consumed meanwhile: the split would create weight out of nothing.
    if (apaga.numRowsAffected() != int(ids.size()))
        throw Erro(tr("As caixas do lote agrupado foram alteradas por outra estação."));
    // Runs after the box rows that pointed to these items are gone. For "OP" the items stay, since
    // the new boxes may still carry the one of the model.
    if (recepcao && !itens.empty()) {
        Query apagaItens(db_, QStringLiteral("DELETE FROM VALTA_VEN.ITEM_RECEPCAO_PRODUTO WHERE "
                                             "ID_ITEM_RECEPCAO_PRODUTO IN (") +
                                  marcadores(itens.size()) + QStringLiteral(")"));
        ligaIds(apagaItens, itens);
        apagaItens.exec();
    }
    if (novas.empty())
        return std::nullopt;
    // Read back as the station does: the box of the weight, by id ("OP") or by its reception item ("RP").
    Query le(db_, QStringLiteral("SELECT NUMERO_CAIXA, ID_LOTE_ENTRADA FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                 "ID_LOTE_ENTRADA = :ID_NOVO AND :TIPO = 'OP' UNION ALL SELECT NUMERO_CAIXA, "
                                 "ID_LOTE_ENTRADA FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_ITEM_RECEPCAO_PRODUTO = "
                                 ":ID_ITEM AND :TIPO = 'RP'"));
    // front() is the box of the weight, because peso is positive and was handled first. For "OP"
    // the item is 0 and has no effect, as :TIPO closes that half.
    le.bind(QStringLiteral("ID_NOVO"), novas.front().id)
        .bind(QStringLiteral("ID_ITEM"), novas.front().item)
        .bind(QStringLiteral("TIPO"), recepcao ? QStringLiteral("RP") : QStringLiteral("OP"))
        .exec();
    std::optional<std::pair<qlonglong, QString>> r;
    if (le.next())
        r = std::make_pair(le.value(1).toLongLong(), le.value(0).toString().trimmed());
    le.finish();
    return r;
}

// Refusals found before the transaction go straight into the result; later ones are gathered in
// coletor_ and appended at the end. Inside the transaction each step runs only while vErro is
// false, so the first failure skips the rest and leads to the rollback.
ResultadoPalletAgrupado PalletAgrupadoLote::registrar(const PedidoRegistro& base, const CargaPalletAgrupado& carga,
                                                      Peso peso, const std::function<QString(Peso)>& limite)
{
    ResultadoPalletAgrupado r;
    coletor_.recusas.clear();
    estado_.vErro = false;
    const auto recusa = [&](const QString& texto) {
        r.mensagens.push_back(Recusa{texto, 20, EstiloRecusa::TextoGrande, true, false, false});
        estado_.vErro = true;
        return r;
    };
    if (carga.linhas.empty())
        return recusa(textoNaoEncontrado());
    if (peso <= Peso())
        return recusa(textoPesoZero());
    // This limit also ensures that the boxes of the load can reach the weight, so escolheCaixas
    // returns at least one index below.
    if (peso > carga.linhas.front().pesoTotal)
        return recusa(textoPesoMaior());
    const QString tipo = carga.tipo.isEmpty() ? QStringLiteral("OP") : carga.tipo;
    std::vector<Peso> pesos;
    for (const LinhaPalletAgrupado& l : carga.linhas)
        pesos.push_back(l.pesoLoteEntrada);
    const EscolhaCaixas escolha = escolheCaixas(pesos, peso);

    // Opened inside the try: a station that cannot take the write lock fails like any other error.
    std::optional<TransactionGuard> transacao;
    try {
        transacao.emplace(db_);
        qlonglong idCaixa = 0;
        QString numero;
        // A box of exactly the weight is used as it stands: nothing is split and its pallet is
        // left alone at this point.
        if (escolha.exata) {
            const LinhaPalletAgrupado& l = carga.linhas[escolha.indices.front()];
            idCaixa = l.idEtiqueta;
            numero = l.codbarEtiqueta;
        } else {
            std::vector<qlonglong> ids;
            // Counts, for each pallet, the loaded boxes and the taken ones, to find the pallets
            // whose loaded boxes are used up by this weighing.
            QHash<qlonglong, int> tomadasPorPallet, caixasPorPallet;
            for (const LinhaPalletAgrupado& l : carga.linhas)
                ++caixasPorPallet[l.idPallet];
            for (std::size_t i : escolha.indices) {
                ids.push_back(carga.linhas[i].idEtiqueta);
                ++tomadasPorPallet[carga.linhas[i].idPallet];
            }
            // Pallet 7 with three loaded boxes is dismantled when all three are taken and kept
            // when only two are. Key 0 means a box without a pallet. "RP" is left out because
            // idPallet holds the reception there. It runs before divide, while the box rows still
            // exist.
            if (tipo == QLatin1String("OP"))
                for (auto it = tomadasPorPallet.cbegin(); it != tomadasPorPallet.cend(); ++it)
                    if (it.key() != 0 && it.value() == caixasPorPallet.value(it.key()))
                        Pallet::desmonta(db_, it.key(), base.usuario);
            const auto nova = divide(tipo, ids, peso, base.usuario);
            if (!nova) {
                coletor_.recusa(Recusa{textoFalhaNovaPesagem(), 20, EstiloRecusa::TextoGrande, true, false, false});
                estado_.vErro = true;
            } else {
                idCaixa = nova->first;
                numero = nova->second;
            }
        }
        // The validation gets its box through estado_, not through parameters, so number and id
        // must be set first. Its outcome is read from vErro.
        if (!estado_.vErro) {
            estado_.codBarra = numero;
            estado_.idLoteEntrada = idCaixa;
            VerificacaoEtiqueta verificacao(db_, ctx_, estado_, coletor_);
            verificacao.validarEtiqueta();
        }
        // An empty function means no limit to check, and an empty text means the weight is
        // accepted. The check comes before registration, but its refusal still undoes a split
        // already made.
        if (!estado_.vErro && limite) {
            const QString texto = limite(peso);
            if (!texto.isEmpty()) {
                coletor_.recusa(Recusa{texto, 20, EstiloRecusa::TextoGrande, true, false, false});
                estado_.vErro = true;
            }
        }
        if (!estado_.vErro) {
            // Works on a copy so that base stays untouched. The box fields point at the chosen or
            // new box, and the hook and automatic quartering are cleared; the product fields
            // remain those of base.
            PedidoRegistro p = base;
            p.gancheira.clear();
            p.quarteioAutomatico = 0;
            p.idLoteEntrada = idCaixa;
            p.idLoteEntradaLembrado = idCaixa;
            p.etiquetaRastreabilidade = numero;
            p.numeroCaixaLido = numero;
            const ResultadoRegistro rr = RegistroPesagem::registraPecas(db_, p, {peso});
            r.idsPesagem = rr.idsPesagem;
            // No stop but also no weighing id counts as a failure too, in which case parada stays
            // empty.
            if (rr.parada || rr.idsPesagem.empty()) {
                r.parada = rr.parada;
                estado_.vErro = true;
            }
        }
        // Rolling back also restores the split boxes and the dismantled pallets. The ids are
        // cleared because the weighings they name no longer exist.
        if (estado_.vErro) {
            transacao->rollback();
            r.idsPesagem.clear();
        } else {
            transacao->commit();
            r.registrado = true;
            r.idCaixaPesada = idCaixa;
            r.numeroCaixaPesada = numero;
        }
    } catch (const std::exception& e) {
        // transacao is empty when emplace itself threw, and then there is nothing to roll back.
        if (transacao)
            transacao->rollback();
        r.idsPesagem.clear();
        estado_.vErro = true;
        r.erro = Pallet::textoErroProcesso(e);
    }
    // Done on success and on failure alike, so the number set for the validation does not linger
    // in the shared state.
    estado_.codBarra.clear();
    r.mensagens.insert(r.mensagens.end(), coletor_.recusas.begin(), coletor_.recusas.end());
    return r;
}

// The "OP" half keeps only products with FORMA_MOVIMENTACAO 'L' and boxes with no order item and
// no weighing yet; the "RP" half has none of these conditions. Rows are grouped by production
// date, but the label holds only type, key and product, so a table with two dates gives two rows
// with the same label.
std::vector<EtiquetaAgrupada> PalletAgrupadoLote::buscaEtiquetas(Database& db, const QString& codigoProduto,
                                                                 QString* aviso)
{
    std::vector<EtiquetaAgrupada> r;
    if (codigoProduto.trimmed().isEmpty()) {
        // aviso is optional; without it an empty product simply gives an empty list.
        if (aviso)
            *aviso = textoInformeProduto();
        return r;
    }
    Query q(db, QStringLiteral(
                    "SELECT 'OP' TIPO, LE.ID_TABELA_PCP CHAVE, LE.DATA_PRODUCAO, SUM(LE.PESO) PESO, PR.CODIGO_PRODUTO "
                    "FROM VALTA_PCP.LOTE_ENTRADA LE JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
                    "LE.SEQUENCIAL_PRODUTO WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND LE.ID_ITEM_PEDIDO_LOTE IS "
                    "NULL AND COALESCE(LE.CANCELADO, 0) = 0 AND COALESCE(LE.EXPEDIDO, 0) = 0 AND LE.ID_TABELA_PCP IS "
                    "NOT NULL AND PR.FORMA_MOVIMENTACAO = 'L' AND NOT EXISTS (SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA "
                    "PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA) GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, "
                    "PR.CODIGO_PRODUTO UNION ALL SELECT 'RP' TIPO, IRP.ID_RECEPCAO_PRODUTO CHAVE, LE.DATA_PRODUCAO, "
                    "SUM(LE.PESO) PESO, PR.CODIGO_PRODUTO FROM VALTA_PCP.LOTE_ENTRADA LE JOIN "
                    "VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = "
                    "LE.ID_ITEM_RECEPCAO_PRODUTO JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
                    "LE.SEQUENCIAL_PRODUTO WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND COALESCE(LE.CANCELADO, 0) = 0 "
                    "AND COALESCE(LE.EXPEDIDO, 0) = 0 GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, "
                    "PR.CODIGO_PRODUTO ORDER BY 2, 3"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed()).exec();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    while (q.next()) {
        EtiquetaAgrupada e;
        e.chave = q.value(1).toLongLong();
        e.dataProducao = Dialect::toDateTime(q.value(2));
        e.peso = brasil.toString(Peso::deColuna(q.value(3)).emKg(), 'f', 3);
        // A product code that is not a number is passed to the label as 0.
        bool numerico = false;
        const qlonglong produto = q.value(4).toString().trimmed().toLongLong(&numerico);
        e.etiqueta = codigoAgrupadoLote(q.value(0).toString(), e.chave, numerico ? produto : 0);
        r.push_back(e);
    }
    return r;
}
