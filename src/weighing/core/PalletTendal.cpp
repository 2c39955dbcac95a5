/*
 * Loads a pallet whose boxes are all tendal boxes and registers one weight over them, box by box.
 * carregar reads the pallet and checks the boxes that need a destination; registrar shares the
 * weight out, then validates and registers each line in a single transaction before dismantling
 * the pallet. Both steps talk to the validators through estado_, where vErro tells that something
 * was refused, and gather the messages in coletor_.
 */
#include "weighing/core/PalletTendal.h"

#include "devices/CodigoEtiqueta.h"
#include "platform/Errors.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/LeituraEtiqueta.h"
#include "weighing/core/VerificacaoDestino.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QCoreApplication>
#include <optional>

PalletTendal::PalletTendal(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado)
    : db_(db), ctx_(contexto), estado_(estado)
{
}

QString PalletTendal::textoNaoEncontrado()
{
    return QCoreApplication::translate("PalletTendal", "Pallet não Encontrado!");
}

// Has three outcomes besides a refusal: only the product code in other entry modes, encontrado
// alone for an ordinary pallet, and carregado with lines for a tendal one. vErro is not reset
// here, so it must be false on entry or the lines are dropped at the end.
CargaPalletTendal PalletTendal::carregar(qlonglong idPallet, const QVariant& idFamilia,
                                         const ProgressoPallet& progresso)
{
    CargaPalletTendal r;
    coletor_.recusas.clear();
    const std::vector<CaixaPallet> caixas = Pallet::caixas(db_, idFamilia, idPallet);
    if (!caixas.empty())
        r.codigoProduto = caixas.front().codigoProduto;
    if (ctx_.formaEntrada != EntradaLeitorEBalanca)
        return r;
    if (caixas.empty()) {
        r.mensagens.push_back(
            Recusa{textoNaoEncontrado(), 20, EstiloRecusa::TextoGrande, true, ctx_.rearmaLeitorDigitado(), false});
        estado_.erroUSB = estado_.erroUSB || ctx_.rearmaLeitorDigitado();
        estado_.vErro = true;
        return r;
    }
    r.encontrado = true;
    // A single box that is not tendal makes the counts differ, and the pallet is left to the
    // ordinary path without a message.
    if (Pallet::caixasTendal(db_, idPallet) != int(caixas.size()))
        return r; // an ordinary pallet
    const Peso total = Pallet::pesoTotal(caixas);
    const int n = int(caixas.size());
    for (int i = 0; i < n; ++i) {
        const CaixaPallet& c = caixas[std::size_t(i)];
        // The destination check reads the box from estado_, so the row is loaded and the slaughter
        // and carcass ids are zeroed first. It receives the 15th character of the number, or an
        // empty text when the number is shorter.
        if (c.numeroCaixa.startsWith(u'R')) {
            const QString numero = normalizaQuarteio(c.numeroCaixa);
            estado_.caixa = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, numero);
            estado_.idRegistroAbate = 0;
            estado_.idCarcacaPesagem = 0;
            VerificacaoDestino destino(db_, ctx_, estado_, coletor_);
            if (!destino.validarExigenciasDestino(numero.size() >= 15 ? QString(numero.at(14)) : QString())) {
                estado_.erroUSB = estado_.erroUSB || ctx_.rearmaLeitorDigitado();
                estado_.vErro = true;
                break;
            }
        }
        r.linhas.push_back(
            LinhaPalletTendal{c.idLoteEntrada, c.numeroCaixa, c.codigoProduto, c.peso, total, c.idPallet});
        if (progresso)
            progresso(i + 1, n);
    }
    r.mensagens = coletor_.recusas;
    // One refused box drops the whole pallet, including lines already accepted.
    if (estado_.vErro) {
        r.linhas.clear();
        return r;
    }
    r.carregado = true;
    return r;
}

// Without lines it returns unregistered and without a message. Otherwise a failure at any box
// undoes the earlier ones.
ResultadoPalletTendal PalletTendal::registrar(const PedidoRegistro& base, const std::vector<LinhaPalletTendal>& linhas,
                                              Peso peso, const std::function<QString(Peso parte)>& limite,
                                              const ProgressoPallet& progresso)
{
    ResultadoPalletTendal r;
    coletor_.recusas.clear();
    estado_.vErro = false;
    if (linhas.empty())
        return r;
    std::vector<Peso> pesos;
    for (const LinhaPalletTendal& l : linhas)
        pesos.push_back(l.pesoLoteEntrada);
    // Parts are matched to lines by index, so the weights go in using the order of linhas.
    const std::vector<Peso> partes = Pallet::rateio(pesos, peso);

    // Opened inside the try: a station that cannot take the write lock fails like any other error.
    std::optional<TransactionGuard> transacao;
    try {
        transacao.emplace(db_);
        VerificacaoEtiqueta verificacao(db_, ctx_, estado_, coletor_);
        const int n = int(linhas.size());
        for (int i = 0; i < n && !estado_.vErro; ++i) {
            const LinhaPalletTendal& l = linhas[std::size_t(i)];
            estado_.codBarra = l.codbarEtiqueta;
            estado_.idLoteEntrada = l.idEtiqueta;
            if (!verificacao.validarEtiqueta())
                break;
            if (limite) {
                const QString recusa = limite(partes[std::size_t(i)]);
                if (!recusa.isEmpty()) {
                    coletor_.recusa(Recusa{recusa, 20, EstiloRecusa::TextoGrande, true, false, false});
                    estado_.vErro = true;
                    break;
                }
            }
            PedidoRegistro p = base;
            p.gancheira.clear();
            p.quarteioAutomatico = 0;
            p.idLoteEntrada = l.idEtiqueta;
            p.idLoteEntradaLembrado = l.idEtiqueta;
            p.etiquetaRastreabilidade = l.codbarEtiqueta;
            p.numeroCaixaLido = l.codbarEtiqueta;
            // Comes from the box row in estado_ after validation; the value of base serves only
            // when the row lacks that column.
            p.sequencialProduto = estado_.caixa.value(QStringLiteral("SEQUENCIAL_PRODUTO"), base.sequencialProduto);
            p.codigoProduto = l.codigoProduto;
            const ResultadoRegistro rr = RegistroPesagem::registraPecas(db_, p, {partes[std::size_t(i)]});
            r.idsPesagem.insert(r.idsPesagem.end(), rr.idsPesagem.begin(), rr.idsPesagem.end());
            if (rr.parada || rr.idsPesagem.empty()) {
                r.parada = rr.parada;
                estado_.vErro = true;
                break;
            }
            if (progresso)
                progresso(i + 1, n);
        }
        // The lines come from one pallet, so the first one identifies it. Being inside the
        // transaction, the dismantling is kept only together with the weighings.
        if (!estado_.vErro)
            Pallet::desmonta(db_, linhas.front().idPallet, base.usuario);
        if (estado_.vErro) {
            transacao->rollback();
            r.idsPesagem.clear();
        } else {
            transacao->commit();
            r.registrado = true;
        }
    } catch (const std::exception& e) {
        // The guard is empty if opening the transaction was what failed.
        if (transacao)
            transacao->rollback();
        r.idsPesagem.clear();
        estado_.vErro = true;
        r.erro = Pallet::textoErroProcesso(e);
    }
    estado_.codBarra.clear();
    r.mensagens = coletor_.recusas;
    return r;
}
