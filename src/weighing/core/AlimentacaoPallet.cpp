/*
 * Feeds the boxes of a pallet into a production order, all of them or none. lerPallet loads the
 * boxes and goes through them twice: a checking pass, then a feeding pass inside one transaction
 * that also records the weighings and dismantles the pallet. The checks share estado_ and
 * coletor_: a refusal sets vErro, which stops the passes and leads to a rollback, and its message
 * is collected for the result.
 */
#include "weighing/core/AlimentacaoPallet.h"

#include "devices/CodigoEtiqueta.h"
#include "platform/Errors.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/LeituraEtiqueta.h"
#include "weighing/core/VerificacaoDestino.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

namespace
{

QString tr(const char* texto)
{
    return QCoreApplication::translate("AlimentacaoPallet", texto);
}

Recusa mensagem(const QString& texto, int fonte)
{
    return Recusa{texto, fonte, EstiloRecusa::TextoGrande, true, true, false};
}

} // namespace

// ctx_ is a working copy: lerPallet changes its product code and validation flag without touching
// the caller's context.
AlimentacaoPallet::AlimentacaoPallet(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado)
    : db_(db), ctx_(contexto), estado_(estado)
{
}

QString AlimentacaoPallet::textoNaoEncontrado(qlonglong idPallet)
{
    return tr("Não foi encontrado o Pallet ") + QString::number(idPallet) +
           tr(", verifique se o mesmo foi desmontado!");
}

QString AlimentacaoPallet::textoIgnorarPesagem()
{
    return tr("É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! ");
}

QString AlimentacaoPallet::textoForaDaFamilia(const QString& produtos, const QString& familia)
{
    return tr("O(s) Produto(s) ") + produtos + tr(" não pertence à Família ") + familia;
}

// Checks the destination rules of boxes whose number starts with a capital R; other boxes pass at
// once. The first check gets the 15th character of the normalized number, or an empty text when
// the number is shorter, so a 14-character number passes none.
bool AlimentacaoPallet::destinoQuarteio(const CaixaPallet& c)
{
    if (!c.numeroCaixa.startsWith(u'R'))
        return true;
    const QString numero = normalizaQuarteio(c.numeroCaixa);
    VerificacaoDestino destino(db_, ctx_, estado_, coletor_);
    estado_.caixa = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, numero);
    // Its result is not used: a refusal has shown its message and set v_erro.
    destino.validarExigenciasDestino(numero.size() >= 15 ? QString(numero.at(14)) : QString());
    if (!destino.validarExigenciasDestinoCaixa(c.numeroCaixa, c.idRegistroAbate, QString::number(c.banda),
                                               c.idCarcacaPesagem)) {
        estado_.vErro = true;
        return false;
    }
    // The first check reports its refusal through vErro alone, so the flag decides the result
    // here.
    return !estado_.vErro;
}

ResultadoAlimentacaoPallet AlimentacaoPallet::lerPallet(const PedidoAlimentacaoPallet& pedido)
{
    ResultadoAlimentacaoPallet r;
    coletor_.recusas.clear();
    estado_.vErro = false;
    estado_.vLendoPallet = true;
    const std::vector<CaixaPallet> caixas = Pallet::caixas(db_, pedido.idFamilia, pedido.idPallet);
    r.caixas = int(caixas.size());
    if (caixas.empty()) {
        r.mensagens.push_back(mensagem(textoNaoEncontrado(pedido.idPallet), 16));
        return r;
    }
    const int total = int(caixas.size());
    auto progresso = [&](int feitos) {
        if (pedido.progresso)
            pedido.progresso(feitos, total);
    };

    // Validation pass: no order moves while the boxes are checked.
    ctx_.validandoPallet = true;
    QStringList foraDaFamilia;
    QString produtoAnterior;
    for (int i = 0; i < total && !estado_.vErro; ++i) {
        const CaixaPallet& c = caixas[std::size_t(i)];
        // Reacts to a change between neighbouring boxes, not to distinct products: the sequence A,
        // A, B, A calls trocaProduto three times. An answer of false refuses the pallet.
        if (i == 0 || c.codigoProduto != produtoAnterior) {
            ctx_.codigoProdutoEdit = c.codigoProduto;
            if (pedido.trocaProduto && !pedido.trocaProduto(c.codigoProduto))
                estado_.vErro = true;
            produtoAnterior = c.codigoProduto;
        }
        if (ctx_.formaEntrada != EntradaLeitor && ctx_.versaoControleEstoque == 2) {
            coletor_.recusa(mensagem(textoIgnorarPesagem(), 20));
            estado_.vErro = true;
            break;
        }
        // A product outside the family does not set vErro, so the pass goes on and the message can
        // name each such product once.
        if (!c.existeProdutoRendimento && !foraDaFamilia.contains(c.codigoProduto))
            foraDaFamilia << c.codigoProduto;
        estado_.codBarra = c.numeroCaixa;
        estado_.idLoteEntrada = c.idLoteEntrada;
        if (!destinoQuarteio(c))
            break;
        progresso(i + 1);
    }
    ctx_.validandoPallet = false;
    // This outcome takes precedence over other refusals and returns before a transaction is
    // opened. Refusals collected so far come first, the family message last.
    if (!foraDaFamilia.isEmpty()) {
        r.mensagens = coletor_.recusas;
        r.mensagens.push_back(
            mensagem(textoForaDaFamilia(foraDaFamilia.join(QStringLiteral(", ")), pedido.descricaoFamilia), 27));
        r.situacao = ResultadoAlimentacaoPallet::ForaDaFamilia;
        estado_.codBarra.clear();
        estado_.vLendoPallet = false;
        return r;
    }
    progresso(0);

    // Opened inside the try: a station that cannot take the write lock fails like any other error.
    std::optional<TransactionGuard> transacao;
    try {
        transacao.emplace(db_);
        // A refusal from the checking pass skips the feeding and ends in the rollback below.
        if (!estado_.vErro) {
            // Feeding pass: the station's label check of every box, in the pallet's transaction.
            VerificacaoEtiqueta verificacao(db_, ctx_, estado_, coletor_);
            for (int i = 0; i < total; ++i) {
                const CaixaPallet& c = caixas[std::size_t(i)];
                estado_.codBarra = c.numeroCaixa;
                estado_.idLoteEntrada = c.idLoteEntrada;
                if (!destinoQuarteio(c))
                    break;
                verificacao.validarLeituraEtiqueta();
                if (estado_.vErro)
                    break;
                estado_.codBarra.clear();
                progresso(i + 1);
            }
        }
        if (!estado_.vErro) {
            // The pallet id comes from the loaded boxes and replaces the one in the copied
            // package; front() is valid because an empty list has already returned. Recording and
            // dismantling share the transaction, so a failure in the second also undoes the first.
            Suite::ParametrosPallet p = pedido.pacote;
            p.idPallet = caixas.front().idPallet;
            r.pesagens = Suite::incluirRegistrosPallet(db_, p);
            Pallet::desmonta(db_, caixas.front().idPallet, p.usuario);
        }
        if (estado_.vErro) {
            transacao->rollback();
            r.situacao = ResultadoAlimentacaoPallet::Recusado;
            r.pesagens = 0;
        } else {
            transacao->commit();
            r.situacao = ResultadoAlimentacaoPallet::Alimentado;
        }
    } catch (const std::exception& e) {
        // When emplace itself threw, transacao is still empty and there is nothing to roll back.
        if (transacao)
            transacao->rollback();
        r.situacao = ResultadoAlimentacaoPallet::Falhou;
        r.pesagens = 0;
        r.erro = Pallet::textoErroProcesso(e);
    }
    estado_.codBarra.clear();
    estado_.vLendoPallet = false;
    // The collected refusals reach the caller after a commit, a refusal or an exception alike; the
    // text of an exception travels separately in erro.
    r.mensagens.insert(r.mensagens.begin(), coletor_.recusas.begin(), coletor_.recusas.end());
    return r;
}
