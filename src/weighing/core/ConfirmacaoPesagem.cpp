/*
 * Turns one confirmation at a weighing station into registered pieces or into a refusal, and
 * reports the outcome as plain values for the caller to apply. The path runs from confirma through
 * executa, which deals with a request/answer scale, to passos, whose checks stop at the first
 * refusal, so their order decides which message the operator sees. What passes them goes to
 * registra for the transaction, and rearma then prepares the next weighing. One combined read
 * feeds the early checks and the weight limits. The closing functions apply the reception and
 * family rules on their own, with separate queries.
 */
#include "weighing/core/ConfirmacaoPesagem.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/LiberacaoLog.h"

#include <QCoreApplication>
#include <cmath>

namespace
{

QString tr(const char* texto)
{
    return QCoreApplication::translate("ConfirmacaoPesagem", texto);
}

// Two decimals are shown while weights are compared in grams, so a weight of 22.001 kg refused
// against a maximum of 22.000 kg can read the same as its limit in the message.
QString pesoMensagem(Peso p)
{
    return FormataMascara(QStringLiteral("##,##0.00"), p.emKg());
}

// The family rule of a product; `sobra` and `naFamilia` are asked only when the rule needs them.
std::optional<QString> recusaFamilia(const QString& codigoProduto, const QVariant& idFamilia,
                                     const QString& descricaoFamilia, int versaoControleEstoque, int utilizaRendimento,
                                     const std::function<bool()>& sobra, const std::function<bool()>& naFamilia)
{
    // An empty result means the product is accepted, so with any other stock control version the
    // family is not looked at.
    if (versaoControleEstoque != 1)
        return std::nullopt;
    const bool temFamilia = !idFamilia.isNull() && idFamilia.toString().trimmed() != QString();
    // Membership is demanded when yield control is on and the order has a family, or when the
    // product is not a leftover. With utilizaRendimento 1 and a family, the leftover mark gives no
    // exemption and is not even asked; with utilizaRendimento 0, a leftover product is accepted
    // here without looking at the family.
    if (!((utilizaRendimento == 1 && temFamilia) || !sobra()))
        return std::nullopt;
    if (naFamilia())
        return std::nullopt;
    return tr("O Produto ") + codigoProduto.trimmed() + tr(" não pertence à Família ") + descricaoFamilia;
}

// What the checks before the registration read about the order and the product, in one statement: the order's
// situation, whether its raw-material lot came from a reception, the leftover mark, the family and the product's
// average weight.
struct LeituraPrevia {
    QVariant situacao;
    bool recepcao = false, sobra = false, naFamilia = false;
    bool achouProduto = false;
    QVariant pesoBruto, sequencialProduto;
};

LeituraPrevia leituraPrevia(Database& db, const ConfirmacaoEstado& e)
{
    // A blank family is bound as null below; an SQL comparison with null matches no row, so
    // NA_FAMILIA then comes back 0.
    const bool temFamilia = !e.idFamilia.isNull() && e.idFamilia.toString().trimmed() != QString();
    Query q(db);
    // The one-row subquery X, left-joined to the product, yields a row even for an unknown product
    // code: the order's situation and the flags still arrive, and the product columns are null.
    // The values are read by position below, so the order of the selected columns must match the
    // indexes 0 to 5.
    q.sql(QStringLiteral(
              "SELECT /*PRG #5107*/ (SELECT SITUACAO FROM VALTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :ID_TABELA_PCP) "
              "SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO LMP, VALTA_PCP.TABELA_PCP OP WHERE "
              "OP.ID_TABELA_PCP = LMP.ID_TABELA_PCP AND LMP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND "
              "OP.ID_TABELA_PCP = :ID_TABELA_PCP AND LMP.ID_RECEPCAO_PRODUTO IS NOT NULL) THEN 1 ELSE 0 END RECEPCAO, "
              "CASE WHEN EXISTS (SELECT 1 FROM VALTA_PCP.ORDEM_PRODUCAO OP, VALTA_VEN.PRODUTO P WHERE "
              "P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP AND "
              "P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND OP.SOBRA = 1) THEN 1 ELSE 0 END SOBRA, CASE WHEN EXISTS (SELECT "
              "1 FROM VALTA_VEN.PRODUTO P, VALTA_PCP.FAMILIA_MATERIA_PRIMA F WHERE F.CODIGO_MATERIAL = "
              "P.CODIGO_MATERIAL AND F.ID_FAMILIA = :ID_FAMILIA AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO) THEN 1 ELSE 0 "
              "END NA_FAMILIA, P0.PESO_BRUTO, P0.SEQUENCIAL_PRODUTO FROM (SELECT 1 AS UM) X LEFT JOIN "
              "VALTA_VEN.PRODUTO P0 ON P0.CODIGO_PRODUTO = :CODIGO_PRODUTO"))
        .bind(QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcp)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), e.idOrdemProducao)
        .bind(QStringLiteral("ID_FAMILIA"), temFamilia ? e.idFamilia : QVariant())
        .bind(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto.trimmed())
        .exec();
    LeituraPrevia l;
    if (q.next()) {
        l.situacao = q.value(0);
        l.recepcao = q.value(1).toInt() == 1;
        l.sobra = q.value(2).toInt() == 1;
        l.naFamilia = q.value(3).toInt() == 1;
        l.pesoBruto = q.value(4);
        l.sequencialProduto = q.value(5);
        // The null sequence is what tells an unknown product from one whose average weight is
        // merely empty.
        l.achouProduto = !l.sequencialProduto.isNull();
    }
    q.finish();
    return l;
}

// One run of the confirmation: its inputs, what it reports and what it leaves in the station's fields.
struct Execucao {
    Database& db;
    EstacaoPesagem& estacao;
    // Refers to confirma's own copy, so changing it here, as step 14 does with the weight, does
    // not reach the caller; results must go through `s`.
    ConfirmacaoEstado& e;
    // Refers to the caller's object, unlike `e`: changes to Nova_Pesagem, Pesando or the weights
    // remain after the run, also when a check refuses.
    EstadoEstacao& balanca;
    InterfaceConfirmacao& ui;
    VerificacoesLeitura& leitura;
    ConfirmacaoSaida s;
    // Stays empty until a message needs the number; once set, registra hands it to the
    // registration as the first id, so the message and the request carry the same one.
    std::optional<qlonglong> idNovo;
    std::optional<QVariant> sequencialProduto; // read with the product's limits
    // Filled at the start of passos; limites depends on it, so it cannot be called earlier.
    LeituraPrevia previa;

    bool modoLeitor() const
    {
        return e.forma == ConfirmacaoEstado::Leitor || e.forma == ConfirmacaoEstado::LeitorEBalanca;
    }

    // A refusal: the large message (with its error sound), the station's error flags, stop.
    void recusa(const QString& texto, int fonte = 27)
    {
        ui.mensagem(texto, fonte);
        marcaErro();
    }
    // v_erro is set in all cases, the other two flags only for the kind of reading in progress.
    // Refusals, registration stops and exceptions share this, and executa reads v_erro and erroUSB
    // afterwards to decide whether the scale has to wait.
    void marcaErro()
    {
        if (e.leitorDigitado)
            s.erroUSB = true;
        if (e.lendoGancheira)
            s.erroEtqGancheira = true;
        s.v_erro = true;
    }

    // The id of the new weighing, taken from the sequence once per confirmation, only where a message names it
    // before the registration; otherwise the registration takes it inside its transaction (on SQLite the sequence
    // row is then written with the weighing, one commit, and a rolled-back weighing leaves no gap).
    qlonglong idPesagem()
    {
        if (!idNovo) {
            Query q(db);
            q.sql(db.dialect().nextValueSql())
                .bind(QStringLiteral("SEQ"), QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA"));
            idNovo = q.scalar().toLongLong();
        }
        return *idNovo;
    }

    // GravaLog: the log row of the refused or released weighing, with this confirmation's Mensagem.
    std::function<void(const QString&)> gravaLog()
    {
        // The function reads Mensagem when it is called, not when it is built, so the text must be
        // in place before a dialog that may call it is opened. It captures this object and must
        // not be kept beyond the run.
        return [this](const QString& usuarioLiberacao) {
            LogLiberacao log;
            log.idPesagemDesossa = e.idPesagemGrade.toDouble();
            log.data = relogioLocal();
            log.usuario = e.usuario;
            // The text is cut to 250 characters before it goes into the log row.
            log.descricao = s.Mensagem.left(250);
            log.liberacao = 1;
            log.idOrdemProducao = e.idOrdemProducao.toDouble();
            log.usuarioLiberacao = usuarioLiberacao;
            GravaLogLiberacao(db, log);
        };
    }

    // Building this text has a side effect: idPesagem takes a value from the sequence if none was
    // taken yet. It should therefore be called only when the message is really needed.
    QString descricaoPesagem(Peso w)
    {
        return QStringLiteral(" ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ")
            .arg(idPesagem())
            .arg(e.numeroCarcaca)
            .arg(w.texto());
    }

    // Step 18: with yield control the lot must exist for the company, species, user and family.
    bool loteValido(Peso w)
    {
        // True lets the confirmation go on. Without yield control, or for an order of origin "T",
        // the lot is not examined, not even when it is empty.
        if (e.utilizaRendimento != 1 || e.origemOrdem == QLatin1String("T"))
            return true;
        QString texto;
        int fonte = 20;
        bool numerico = false;
        const qlonglong numero = e.lote.trimmed().toLongLong(&numerico);
        if (e.lote.trimmed().isEmpty()) {
            texto = tr("É necessário informar o Lote!!!");
        } else {
            // A lot that is not a number is searched as -1, so it ends in the same "Lote
            // Inexistente" message when nothing is found. The answer is read from the station's
            // Q_Lote, which is why the lots must be opened before the test below.
            estacao.abrirLotes(e.codigoEmpresa, e.usuario, e.idEspecie, numerico ? QVariant(numero) : QVariant(-1),
                               e.idFamilia, e.utilizaRendimento);
            if (!estacao.Q_Lote->isEmpty())
                return true;
            texto = tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de "
                       "Lote!!!");
            fonte = 12;
        }
        ui.fechaPesagem();
        ui.foco(CampoConfirmacao::Lote);
        // Must come before the dialog, because the log function passed to it takes its description
        // from this field.
        s.Mensagem = descricaoPesagem(w);
        // The dialog's answer is not used: a refused lot stops the confirmation either way, unlike
        // a refused weight in confereLimites.
        ui.liberacao(texto, fonte, gravaLog());
        s.v_erro = true;
        return false;
    }

    // Besides returning the limits, this keeps the product's sequence for registra. For an unknown
    // product it stores a null value, which still counts as read, so registra does not query
    // again.
    ConfirmacaoPesagem::Limites limites()
    {
        ConfirmacaoPesagem::Limites l;
        l.medio = Peso::deColuna(previa.achouProduto ? previa.pesoBruto : QVariant());
        sequencialProduto = previa.achouProduto ? previa.sequencialProduto : QVariant();
        l.pMin = e.limitePesoMinimo;
        l.pMax = e.limitePesoMaximo;
        return l;
    }

    // Steps 19 and 20; a refused weight goes to the release dialog, whose answer decides PermiteGravar.
    void confereLimites(Peso w, int n)
    {
        const ConfirmacaoPesagem::Limites l = limites();
        // Average and minimum are reported before the exemptions below, so the caller receives
        // them even when the weight is not compared.
        s.pesoMedio = l.medio;
        s.pesoMinimo = l.minimo();
        // Inside this method this local flag hides the member balanca, the station's state.
        const bool balanca = e.forma == ConfirmacaoEstado::Balanca || e.forma == ConfirmacaoEstado::LeitorEBalanca;
        // Without a scale, or for a gancheira of several pieces, the limits are not applied: with
        // 4 pieces the weight passes uncompared, with 1 piece in a scale mode it is compared like
        // any other.
        if (!balanca || (e.gancheira && n > 1)) {
            s.PermiteGravar = true;
            return;
        }
        const int c = l.compara(w);
        if (c == 0) {
            s.PermiteGravar = true;
            return;
        }
        ui.fechaPesagem();
        const QString texto = l.recusa(w);
        s.Mensagem = QStringLiteral("PESO INVÁLIDO -") + descricaoPesagem(w);
        ui.som(1);
        // Remains set even if the release is granted; passos looks at PermiteGravar to decide
        // whether to register.
        s.v_erro = true;
        const bool cancelou = ui.liberacao(texto, 16, gravaLog());
        s.PermiteGravar = !cancelou;
    }

    // Step 22's stop inside the piece loop, shown as the registration asked.
    void mostraParada(const ParadaRegistro& p)
    {
        // Called once the transaction has ended, so no answer given in these dialogs changes what
        // was registered; the values they return are not read.
        switch (p.tipo) {
        case ParadaRegistro::Mensagem:
            ui.mensagemOk(p.texto, p.fonte, true);
            break;
        case ParadaRegistro::LiberacaoF1:
            ui.fechaPesagem();
            ui.foco(CampoConfirmacao::Lote);
            ui.liberacao(p.texto, p.fonte, gravaLog());
            break;
        case ParadaRegistro::Liberacao:
            ui.liberacao(p.texto, p.fonte, gravaLog());
            break;
        case ParadaRegistro::Abandona:
            ui.mensagem(p.texto, p.fonte);
            break;
        }
        // The registration names the field to correct by a string. An empty or different name
        // leaves the focus where it is, and the move comes after the message so that the operator
        // lands on the field on closing it.
        if (p.foco == QLatin1String("edtTaraGancheira"))
            ui.foco(CampoConfirmacao::TaraGancheira);
        else if (p.foco == QLatin1String("NumEdit1"))
            ui.foco(CampoConfirmacao::TaraCarretilha);
        else if (p.foco == QLatin1String("Edit4"))
            ui.foco(CampoConfirmacao::Lote);
        marcaErro();
    }

    // Sai leaves the run as registra left it; Rearma asks passos to call rearma afterwards.
    enum class Fim { Sai, Rearma };

    // Steps 22 to 25. Rearma after a registered weighing, also when a check stopped the loop after earlier pieces.
    // Nothing waits on the operator while the transaction holds its locks (the order row, SQLite's write lock):
    // what the registration reports is shown once it has ended, unless a label flow owns the transaction.
    Fim registra(const std::vector<Peso>& pesos)
    {
        // The weighing is closed before anything is written, so step 21 would turn away a further
        // non-manual confirmation until something reopens it.
        balanca.Nova_Pesagem = false;
        ui.habilitaConfirma(e.pesagemManual || e.balancaPrix);
        PedidoRegistro pedido = e.pedido;
        ResultadoRegistro r;
        try {
            // The guard lives only inside the try block, so its scope has ended before any of the
            // messages further down are shown, including those of the catch.
            TransactionGuard guarda(db);
            if (sequencialProduto) {
                pedido.sequencialProduto = *sequencialProduto;
            } else {
                Query q(db);
                q.sql(QStringLiteral("SELECT /*PRG #5107*/ SEQUENCIAL_PRODUTO FROM VALTA_VEN.PRODUTO WHERE "
                                     "CODIGO_PRODUTO = :CODIGO_PRODUTO"))
                    .bind(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto.trimmed());
                pedido.sequencialProduto = q.scalar();
            }
            pedido.codigoProduto = e.codigoProduto.trimmed();
            pedido.idPesagemInicial = idNovo ? QVariant(*idNovo) : QVariant();
            r = RegistroPesagem::registraPecas(db, pedido, pesos);
            s.idsPesagem = r.idsPesagem;
            s.numeroCarcaca = r.proximoNumero;
            // This stop undoes all the pieces, including those registered before it, so their ids
            // are dropped as well. The stop itself stays in `r` and is shown after the
            // transaction.
            if (r.parada && r.parada->tipo == ParadaRegistro::Abandona) {
                guarda.rollback();
                s.idsPesagem.clear();
            } else if (s.idsPesagem.empty()) {
                // No id exists to look up, so this commit goes without the check used in the other
                // branch.
                guarda.commit();
            } else {
                // The pieces registered before a stop stay registered.
                const qlonglong primeiro = s.idsPesagem.front();
                // The function tells whether the first piece is in the table. One id is enough
                // because all the pieces share this transaction: either all of them are there or
                // none is. The id is captured by value, so it does not depend on the list.
                guarda.commit([primeiro](Database& d) {
                    Query c(d);
                    c.sql(QStringLiteral(
                              "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = :ID"))
                        .bind(QStringLiteral("ID"), primeiro);
                    return c.scalar().toInt() > 0;
                });
            }
        } catch (const std::exception& ex) {
            // Both outputs may already have been filled inside the try when the commit failed;
            // without clearing them the caller would be given ids of pieces that were reported as
            // cancelled.
            s.idsPesagem.clear();
            s.numeroCarcaca.reset();
            ui.recusasDaTransacao();
            ui.erro(QString::fromUtf8(ex.what()) + u'\n' + tr("Problemas ao confirmar processo. Processo cancelado!"));
            marcaErro();
            return Fim::Sai;
        }
        ui.recusasDaTransacao();
        // A stop other than Abandona does not end the method: if 2 of 4 pieces were registered
        // before it, the message is shown and the code goes on to the labels for a registered
        // weighing.
        if (r.parada) {
            mostraParada(*r.parada);
            if (r.parada->tipo == ParadaRegistro::Abandona)
                return Fim::Sai;
        }
        if (s.idsPesagem.empty()) {
            // Every piece was refused: nothing is confirmed or printed, and the station takes the next weighing.
            if (r.parada)
                ui.aposRegistro();
            else
                recusa(tr("Nenhuma peça foi registrada! O peso não foi confirmado."), 20);
            // rearma is not run on this way out, so the modes that take the typed weight are
            // reopened here, undoing the closing made at the top of the method.
            if (e.forma == ConfirmacaoEstado::Manual || e.forma == ConfirmacaoEstado::Leitor) {
                ui.habilitaConfirma(true);
                balanca.Nova_Pesagem = true;
            }
            return Fim::Sai;
        }
        s.registrou = true;
        // The confirmation notice is kept for a run without a stop; after a partial one the
        // operator has already seen the reason, and the labels are still requested.
        if (!r.parada)
            ui.pesoConfirmado();
        ui.imprimeEtiquetas();
        if (e.pesagemManual && e.leitorDigitado)
            ui.campoEtiqueta(false, true, true);
        ui.campoEtiqueta(true, false, false);
        s.esqueceCodigoBarras = true;
        ui.aposRegistro();
        if (e.balancaPrix)
            ui.aguardaBalanca(false);
        return Fim::Rearma;
    }

    // Step 26.
    void rearma()
    {
        ui.som(0);
        // Clears the reported weight so that the caller is not left holding the one just handled.
        s.pesoGravar = Peso();
        // In Balanca mode neither branch runs, so Nova_Pesagem keeps the value it has; after a
        // registration that is the closed state set by registra.
        if (e.forma == ConfirmacaoEstado::Manual || e.forma == ConfirmacaoEstado::Leitor) {
            ui.foco(CampoConfirmacao::Peso);
            ui.habilitaConfirma(true);
            balanca.Nova_Pesagem = true;
        } else if (e.forma == ConfirmacaoEstado::LeitorEBalanca) {
            ui.encerraPesagemLeitorBalanca();
        }
        if (e.leitorDigitado)
            s.leitor_usb = true;
        s.leuEtiquetaRastreabilidade = false;
        s.lembraCodigoBarras = true;
    }

    // Steps 3 to 26.
    void passos()
    {
        // A weight the scale no longer vouches for is never recorded.
        const bool pesoDaBalanca =
            (e.forma == ConfirmacaoEstado::Balanca || e.forma == ConfirmacaoEstado::LeitorEBalanca) && !e.pesagemManual;
        // A manual weighing is exempt even in a scale mode, because its weight comes from the
        // typed field.
        if (pesoDaBalanca && e.semComunicacao) {
            recusa(tr("Balança sem comunicação! O peso não foi confirmado."));
            return;
        }
        // Read once, ahead of steps 3 to 5, and used again for the weight limits in step 19, so
        // those checks all judge the same snapshot.
        previa = leituraPrevia(db, e);
        // 3. Reception of the product (the reception's own items are read only when the lot came from one).
        if (previa.recepcao) {
            if (const auto r =
                    ValidacoesProduto::produtoRecepcao(db, e.codigoProduto, e.idOrdemProducao, e.idTabelaPcp)) {
                // Sets v_erro directly instead of using recusa, so erroUSB and erroEtqGancheira
                // are left alone; the family refusal below does the same.
                ui.mensagem(*r, 18);
                s.v_erro = true;
                s.lembraCodigoBarras = true;
                return;
            }
        }
        // 4. Family of the product.
        s.PermiteGravar = true;
        // The two functions only hand over values already read, so this check costs no further
        // query.
        if (const auto r = recusaFamilia(
                e.codigoProduto, e.idFamilia, e.descricaoFamilia, e.versaoControleEstoque, e.utilizaRendimento,
                [this] { return previa.sobra; }, [this] { return previa.naFamilia; })) {
            ui.mensagem(*r, 27);
            s.v_erro = true;
            return;
        }
        // 5. A concluded order takes no more weighings.
        if (!e.idTabelaPcp.isNull()) {
            if (previa.situacao.toString().trimmed() == QLatin1String("C")) {
                recusa(tr("Operação não Permitida! Ordem de Produção já conclúida! "));
                return;
            }
        }
        // 6. The label panel asks for a label first.
        if ((e.etiquetaPodeFocar || !e.leitorDigitado) && e.etiqueta.trimmed().isEmpty() && e.painelEtiquetaVisivel) {
            recusa(tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "));
            return;
        }
        // 7. A pallet by carcass registers itself.
        if (e.lendoPalletTendal) {
            // Passes the weight as it came in, since the choice between scale and typed weight is
            // made only in step 14. The run ends here without going through the lot and limit
            // checks.
            leitura.registraPalletTendal(e.etiqueta, e.pesoGravar);
            return;
        }
        // 8, 9. Labels the reader-and-scale mode needs, and the mode a composite label needs.
        if (e.forma == ConfirmacaoEstado::LeitorEBalanca && !e.leuEtiquetaRastreabilidade &&
            !e.leuProdutoCompostoBalanca && !e.lendoPalletAgrupadoPorLote && e.utilizaQuebraFrioDesossa == 0) {
            recusa(tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada "
                      "Leitor/Balança!"));
            return;
        }
        if (e.leuProdutoCompostoBalanca && e.forma != ConfirmacaoEstado::LeitorEBalanca) {
            recusa(tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com "
                      "produto composto!"));
            return;
        }
        // 10, 11, 12.
        if (e.codigoProduto.trimmed().isEmpty()) {
            recusa(tr("É necessário informar o produto!"));
            return;
        }
        // A disabled confirmation ends silently: no message and no error flag, only the request to
        // keep the barcode.
        if (!e.confirmaHabilitado) {
            s.lembraCodigoBarras = true;
            return;
        }
        if (e.forma == ConfirmacaoEstado::Nenhuma) {
            ui.mensagem(tr("Informe a \"Forma de Entrada\" para continuar !"), 20);
            s.v_erro = true;
            return;
        }
        // 13. Destination and slaughter date of the label read.
        if (modoLeitor()) {
            if (!leitura.exigenciasDestino(e.banda)) {
                s.v_erro = true;
                return;
            }
            // A mismatch needs two valid dates. A box dated one day before the order is refused,
            // while a label that requires no date, or an order without one, passes.
            const std::optional<QDate> dataCaixa = leitura.dataAbateExigida();
            const QDate dataOrdem = e.dataAbateOrdem.toDate();
            if (dataCaixa && dataCaixa->isValid() && dataOrdem.isValid() && *dataCaixa != dataOrdem) {
                ui.mensagemOk(tr("Data de Abate lido(") + FormataData(*dataCaixa) +
                                  tr(") diferente da Matéria-Prima Informada na OP!"),
                              15, true);
                if (e.leitorDigitado)
                    ui.campoEtiqueta(true, true, true);
                s.v_erro = true;
                return;
            }
        }
        // 14. The weight to record.
        s.Mensagem.clear();
        // Here the typed field replaces the weight that came with the confirmation; from this
        // point on e.pesoGravar is the weight that counts in every mode.
        if (e.forma == ConfirmacaoEstado::Manual || e.forma == ConfirmacaoEstado::Leitor || e.pesagemManual)
            e.pesoGravar = e.campoPeso;
        s.pesoGravar = e.pesoGravar;
        // 15. What remains to produce.
        const int n = ConfirmacaoPesagem::numeroPecas(e);
        // Pieces are counted except for origin "I", where the remaining weight decides. With 3
        // pieces left, a confirmation of 4 is exhausted and one of 3 is not; an empty quantity
        // reads as 0 and is exhausted. For origin "I" any positive remainder is enough, even one
        // smaller than the weight being recorded.
        const bool esgotado = e.origemOrdem != QLatin1String("I") ? e.saldoQtdeProduto.toDouble() < n
                                                                  : Peso::deColuna(e.saldoPeso) <= Peso();
        // An exhausted balance blocks only under these two settings; otherwise the weighing goes
        // on beyond it.
        if (esgotado && (e.exigeMateriaPrimaOP == 1 || e.versaoControleEstoque == 2)) {
            balanca.Pesando = false;
            recusa(tr("Operação não Permitida! Quantidade de peças esgotada! "));
            if (e.lendoGancheira)
                ui.campoEtiqueta(true, true, true);
            return;
        }
        // 16. A pallet grouped by lot registers itself.
        if (e.lendoPalletAgrupadoPorLote) {
            if (e.pesagemManual)
                e.pesoGravar = e.campoPeso;
            leitura.registraPalletAgrupado(e.etiqueta, e.pesoGravar);
            ui.campoEtiqueta(true, false, false);
            if (e.forma == ConfirmacaoEstado::LeitorEBalanca)
                s.leitor_usb = true;
            ui.campoEtiqueta(false, false, true);
            return;
        }
        // 17. The pieces: each cut down to the gram, the last takes the remainder.
        const std::vector<Peso> pesos = divideEmPecas(e.pesoGravar, n);
        // The lot message and the limits use the first piece; the last may be heavier by up to n -
        // 1 grams. numeroPecas returns at least 1, so there is a first piece to take.
        const Peso w = pesos.front();
        if (e.limpaPares)
            balanca.nPeso1 = balanca.nPeso2 = balanca.nPeso3 = 0;
        // 18, 19, 20. Lot, limits.
        if (!loteValido(w))
            return;
        // Returns nothing: its verdict is PermiteGravar, tested right below together with the
        // state of the weighing.
        confereLimites(w, n);
        // 21. Nothing to register: the number is refreshed and the station re-armed.
        if ((!balanca.Nova_Pesagem && !e.pesagemManual) || !s.PermiteGravar || w <= Peso()) {
            // Reached with a closed weighing that is not manual, a cancelled release or a first
            // piece of zero or less. The last also covers a weight too small to divide: 2 g in 3
            // pieces gives a first piece of 0 g.
            s.numeroCarcaca = RegistroPesagem::proximoNumero(db, e.idOrdemProducao);
            rearma();
            return;
        }
        if (registra(pesos) == Fim::Rearma)
            rearma();
    }

    void executa()
    {
        // The outputs start from the incoming values, so that an early return hands back the
        // current state and not defaults.
        s.pesoGravar = e.pesoGravar;
        s.leitor_usb = balanca.leitor_usb;
        s.leuEtiquetaRastreabilidade = e.leuEtiquetaRastreabilidade;
        // 1. Every confirmation is operator activity.
        if (e.painelParadaVisivel)
            ui.atividade();
        // 2. A request/answer scale is asked for its weight; its answer confirms. The weighing stays open so the
        // answer is read and offered, and no weight read before the request can be recorded with it.
        if (e.balancaPrix && !e.doPacoteBalanca) {
            // This run only sends the request. The weight is handled by a later confirmation with
            // doPacoteBalanca set, which skips this block and goes through passos.
            if (e.pesagemAberta) {
                balanca.Nova_Pesagem = true;
                balanca.Peso_Gravar = 0;
                s.pesoGravar = Peso();
                ui.solicitaPeso();
            } else {
                recusa(tr("É Necessário abrir a pesagem! "));
            }
            return;
        }
        if (e.doPacoteBalanca)
            ui.ocultaAguardando();
        passos();
        // 27. On every way out.
        // The weighing reopens when the 3 s wait ends (aguardaBalanca), not before: a packet arriving meanwhile
        // finds it closed.
        if (e.balancaPrix && (s.v_erro || s.erroUSB))
            ui.aguardaBalanca(true);
        // Comes after the wait test above on purpose of order: erroUSB is set here for this reader
        // even without a refusal, and set earlier it would start the scale's error wait after a
        // good weighing too.
        if (modoLeitor() && e.tipoLeitorL) {
            s.erroUSB = true;
            ui.campoEtiqueta(false, true, true);
        }
    }
};

} // namespace

namespace ConfirmacaoPesagem
{

// Never less than 1, which divideEmPecas and the use of the first piece rely on. A gancheira takes
// precedence over the typed quantity.
int numeroPecas(const ConfirmacaoEstado& e)
{
    if (e.gancheira)
        return qMax(1, e.pecasGancheira);
    if (e.forma == ConfirmacaoEstado::Manual && e.painelQuantidade) {
        // Fractions are dropped: 3.9 gives 3 pieces, while 0.4, zero and negative quantities give
        // 1.
        const double inteiro = std::trunc(e.quantidade);
        return inteiro >= 1 ? int(inteiro) : 1;
    }
    return 1;
}

// Percentages are held as thousandths of a percent (Peso's grams), so minimum = pMin × medio ÷ 100 compares in
// integers: w < minimo ⇔ w × 100000 < pMin × medio.
Peso Limites::minimo() const
{
    // With an average of 20.000 kg and pMin 90%, 90000 × 20000 ÷ 100000 = 18000 g. The division
    // drops fractions of a gram, so this value suits messages, while compara works on the
    // undivided products.
    return Peso::gramas(pMin.g() * medio.g() / 100000);
}

Peso Limites::maximo() const
{
    // pMax is the percentage allowed above the average, whereas pMin is a percentage of it: 20.000
    // kg with pMax 10% gives 20000 + 10000 × 20000 ÷ 100000 = 22000 g.
    return Peso::gramas(medio.g() + pMax.g() * medio.g() / 100000);
}

// Gives -1 below the minimum, 1 above the maximum and 0 within, both limits included. With an
// average of 20.000 kg, pMin 90% and pMax 10%, 17999 g gives -1, 18000 g and 22000 g give 0, and
// 22001 g gives 1. With an average of zero, any positive weight is above the maximum.
int Limites::compara(Peso w) const
{
    const std::int64_t escala = 100000;
    if (w.g() * escala < pMin.g() * medio.g())
        return -1;
    if (w.g() * escala > medio.g() * escala + pMax.g() * medio.g())
        return 1;
    return 0;
}

// Empty for a weight within the limits, so a caller should ask compara first, as confereLimites
// does.
QString Limites::recusa(Peso w) const
{
    const int c = compara(w);
    if (c == 0)
        return {};
    return c > 0 ? tr("Peso Inválido !!! ") + pesoMensagem(w) + tr(" acima do peso máximo ") + pesoMensagem(maximo())
                 : tr("Peso Inválido !!! ") + pesoMensagem(w) + tr(" abaixo do peso mínimo ") + pesoMensagem(minimo());
}

ConfirmacaoSaida confirma(Database& db, EstacaoPesagem& estacao, ConfirmacaoEstado e, EstadoEstacao& balanca,
                          InterfaceConfirmacao& ui, VerificacoesLeitura& leitura)
{
    // The values are assigned in the order the fields are declared in Execucao; the four empty
    // ones are the output, the new id, the product's sequence and the early read. Moving a field
    // means changing this line too.
    Execucao x{db, estacao, e, balanca, ui, leitura, {}, {}, {}, {}};
    x.executa();
    return x.s;
}

// True means the update was issued and committed, not that a row was found. Errors are not caught
// here and reach the caller.
bool atualizaSituacaoOrdem(Database& db, const QVariant& idOrdemProducao, const QVariant& saldoPeso, bool jaAtualizada)
{
    // Only a balance of exactly zero holds the update back; a negative one still goes through.
    if (jaAtualizada || Peso::deColuna(saldoPeso) == Peso() || idOrdemProducao.isNull())
        return false;
    TransactionGuard guarda(db);
    Query q(db);
    q.sql(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SITUACAO = :SITUACAO WHERE ID_ORDEM_PRODUCAO = "
                         ":ID_ORDEM_PRODUCAO"))
        .bind(QStringLiteral("SITUACAO"), QStringLiteral("P"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    guarda.commit();
    return true;
}

} // namespace ConfirmacaoPesagem

namespace ValidacoesProduto
{

// An empty result accepts the product. The first query collects the receptions of the lot, the
// second looks for the product among their items.
std::optional<QString> produtoRecepcao(Database& db, const QString& codigoProduto, const QVariant& idOrdemProducao,
                                       const QVariant& idTabelaPcp)
{
    Query r(db);
    r.sql(QStringLiteral("SELECT /*PRG #5107*/ LMP.ID_RECEPCAO_PRODUTO, LMP.SIF FROM VALTA_PCP.ORDEM_PRODUCAO LMP, "
                         "VALTA_PCP.TABELA_PCP OP WHERE OP.ID_TABELA_PCP = LMP.ID_TABELA_PCP AND "
                         "LMP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP AND "
                         "LMP.ID_RECEPCAO_PRODUTO IS NOT NULL"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp)
        .exec();
    QStringList recepcoes;
    QVariantList ids;
    while (r.next()) {
        ids << r.value(0);
        recepcoes << r.value(0).toString();
    }
    r.finish();
    // A lot that did not come from a reception sets no restriction on the product.
    if (ids.isEmpty())
        return std::nullopt;
    // The second query joins CLAUSULA_IN on key 3, so the key is emptied first; ids left from an
    // earlier use would count as receptions of this lot.
    LimpaClausulaIn(3);
    for (const QVariant& id : ids)
        InsereClausulaIn(3, id.toDouble());
    Query q(db);
    // The product may match by its material or by its own sequence, and one row is enough: with
    // receptions 10 and 11, a product received only in 11 is accepted.
    q.sql(QStringLiteral(
              " SELECT /*PRG #5107*/ 1 existe FROM VALTA_VEN.ITEM_RECEPCAO_MATERIAL I, VALTA_VEN.PRODUTO P, "
              "VALTA.CLAUSULA_IN C WHERE I.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND I.ID_RECEPCAO_PRODUTO = C.NUMERO "
              "AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND C.CHAVE = 3 UNION ALL SELECT 1 existe FROM "
              "VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP, VALTA_VEN.PRODUTO P, VALTA.CLAUSULA_IN C WHERE "
              "IRP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND IRP.ID_RECEPCAO_PRODUTO = C.NUMERO AND "
              "P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND C.CHAVE = 3"))
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    if (!q.scalar().isNull())
        return std::nullopt;
    return tr("Produto não permitido!") + u'\n' + tr("O lote de matéria prima ") + idOrdemProducao.toString() +
           tr(" da Ordem de Produção ") + idTabelaPcp.toString() + tr(" está relacionado à recepção [") +
           recepcoes.join(QStringLiteral(", ")) + tr("] e este produto não foi recepcionado!");
}

// Applies the same condition as the SOBRA column of leituraPrevia; a change to one has to be made
// in the other, or the two ways of checking the family will disagree.
bool exigeSobra(Database& db, const QVariant& idTabelaPcp, const QString& codigoProduto)
{
    Query q(db);
    q.sql(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM VALTA_PCP.ORDEM_PRODUCAO OP, VALTA_VEN.PRODUTO P WHERE "
                         "P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP AND "
                         "P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND OP.SOBRA = 1"))
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp)
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    return !q.scalar().isNull();
}

// Same rule as step 4 of the confirmation, for use without its combined read. Each query runs only
// if recusaFamilia asks for it, so at most two are made and none when the stock control version is
// not 1.
std::optional<QString> familiaProduto(Database& db, const QString& codigoProduto, const QVariant& idFamilia,
                                      const QString& descricaoFamilia, const QVariant& idTabelaPcp,
                                      int versaoControleEstoque, int utilizaRendimento)
{
    return recusaFamilia(
        codigoProduto, idFamilia, descricaoFamilia, versaoControleEstoque, utilizaRendimento,
        [&] { return exigeSobra(db, idTabelaPcp, codigoProduto); },
        [&] {
            // Mirrors the NA_FAMILIA condition of leituraPrevia and has to change with it.
            Query q(db);
            q.sql(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM VALTA_VEN.PRODUTO P, VALTA_PCP.FAMILIA_MATERIA_PRIMA F "
                                 "WHERE F.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND F.ID_FAMILIA = :ID_FAMILIA AND "
                                 "P.CODIGO_PRODUTO = :CODIGO_PRODUTO"))
                .bind(QStringLiteral("ID_FAMILIA"), idFamilia)
                .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
            return !q.scalar().isNull();
        });
}

} // namespace ValidacoesProduto
