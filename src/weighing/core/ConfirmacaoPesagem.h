#pragma once
// The confirmation of a weighing without its window: the checks in their fixed order, the net weight and its split
// into pieces, the weight limits with the release dialog and its log row, the registration of the pieces inside one
// transaction, and the station's re-arming afterwards. The station gathers its state into ConfirmacaoEstado, calls
// ConfirmacaoPesagem::confirma and implements InterfaceConfirmacao; the routine changes only the fields it owns and
// the scale routine's flags (Nova_Pesagem, Pesando). UI thread; statements run on the given database.
#include "devices/U_RotinaBalanca.h"
#include "weighing/core/Peso.h"
#include "weighing/core/RegistroPesagem.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Database;
class EstacaoPesagem;

// The station's fields a confirmation may put the focus on.
enum class CampoConfirmacao { Peso, Lote, Etiqueta, TaraGancheira, TaraCarretilha };

// What the confirmation shows and asks; the station implements it, tests record it.
class InterfaceConfirmacao
{
public:
    virtual ~InterfaceConfirmacao() = default;
    // The production-stop control counts the confirmation as operator activity.
    virtual void atividade() = 0;
    // TocarSom: 0 the OK sound, 1 the error sound.
    virtual void som(int tipo) = 0;
    // The large message window (lines mode) at a font size; it plays the error sound as it shows.
    virtual void mensagem(const QString& texto, int fonte) = 0;
    // The standard message window with only OK, with or without the error sound.
    virtual void mensagemOk(const QString& texto, int fonte, bool somErro) = 0;
    // The release dialog (only Cancelar visible). `gravaLog` writes the log row; the dialog calls it on Cancelar
    // and on closing, and after a supervisor's release. Returns Cancelou.
    virtual bool liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog) = 0;
    // A message box titled ".:: Erro ::.".
    virtual void erro(const QString& texto) = 0;
    virtual void foco(CampoConfirmacao campo) = 0;
    // F1 pressed to close the weighing (nothing when it is closed).
    virtual void fechaPesagem() = 0;
    // Leitor e Balança after a weighing: F1 becomes "F1-E&ncerrar", is pressed (closing the weighing) and disabled.
    virtual void encerraPesagemLeitorBalanca() = 0;
    virtual void habilitaConfirma(bool habilitado) = 0;
    // Request/answer scale: the character that asks for the next weighing, when the port is connected.
    virtual void solicitaPeso() = 0;
    // "Aguardando Pesagem ..." hidden (the answer arrived).
    virtual void ocultaAguardando() = 0;
    // Request/answer scale after a weighing: confirm disabled for 3 s, then enabled with "Aguardando Pesagem ...";
    // `reabre` also sets Pesando (after a refusal). The window must not block while it waits.
    virtual void aguardaBalanca(bool reabre) = 0;
    // The label field: cleared, enabled, focused as asked.
    virtual void campoEtiqueta(bool limpa, bool habilita, bool foca) = 0;
    // "Peso Confirmado!" shown for 3 s, the message panel hidden.
    virtual void pesoConfirmado() = 0;
    // The destination and line labels of the weighing just registered.
    virtual void imprimeEtiquetas() = 0;
    // LimpaDados and TestaNumeracaoPecas: display reset, grid, totals and number refreshed.
    virtual void aposRegistro() = 0;
    // The registration's transaction has ended: the refusals its checks collected meanwhile are shown now.
    virtual void recusasDaTransacao() {}
};

// The label and pallet flows and the destination checks the confirmation hands over to. The station gives its
// reading's implementation; where a flow is not there the implementation says so.
class VerificacoesLeitura
{
public:
    virtual ~VerificacoesLeitura() = default;
    // validarExigenciasDestino for the read side; false when refused (the check showed its message).
    virtual bool exigenciasDestino(const QString& banda) = 0;
    // The slaughter date of the read box when the order's must equal it: a box without a quarter whose
    // destination asks for the same date. Null when no date is required or known.
    virtual std::optional<QDate> dataAbateExigida() = 0;
    // Pallet by carcass and grouped-by-lot pallet registrations, with the label text and the net to record.
    virtual void registraPalletTendal(const QString& etiqueta, Peso peso) = 0;
    virtual void registraPalletAgrupado(const QString& etiqueta, Peso peso) = 0;
};

// The station at the moment of the confirmation.
struct ConfirmacaoEstado {
    enum Forma { Nenhuma = -1, Balanca = 0, Manual = 1, Leitor = 2, LeitorEBalanca = 3 };

    // Where the call came from and the scale link.
    bool doPacoteBalanca = false; // a request/answer scale's packet
    bool balancaPrix = false;     // protocoloBalancaPrix = 1
    bool semComunicacao = false;  // the scale link is lost: the weight shown is not live
    bool painelParadaVisivel = false;
    // Mode and switches.
    int forma = Balanca;
    bool pesagemAberta = false;  // F1 caption is not "F1-&Abrir"
    bool pesagemManual = false;  // "Pesagem Manual"
    bool leitorDigitado = false; // "F12 - Manual " checked, a Leitor mode and TipoLeitor "L"
    bool tipoLeitorL = false;
    bool confirmaHabilitado = true;
    // Label and flows.
    bool painelEtiquetaVisivel = false;
    bool etiquetaPodeFocar = false;
    QString etiqueta; // text of the label field
    bool lendoGancheira = false, lendoPallet = false, lendoPalletTendal = false, lendoPalletAgrupadoPorLote = false;
    bool leuEtiquetaRastreabilidade = false, leuProdutoCompostoBalanca = false;
    // Order, product, lot.
    QVariant idOrdemProducao, idTabelaPcp;
    QString origemOrdem;
    QVariant codigoEmpresa, idEspecie, idFamilia;
    QString descricaoFamilia;
    QString usuario;
    QString codigoProduto;
    QString lote; // text of the lot field
    int utilizaRendimento = 0;
    int versaoControleEstoque = 1;
    int exigeMateriaPrimaOP = 0;
    int utilizaQuebraFrioDesossa = 0;
    QVariant dataAbateOrdem;
    QString banda;
    // Remaining of the totals: the product's boxes and the remaining weight.
    QVariant saldoQtdeProduto, saldoPeso;
    int numeroCarcaca = 1;   // the number the next weighing gets
    QVariant idPesagemGrade; // the weighings grid's current row (the log rows name it)
    bool limpaPares = false; // station scale parameters without a legacy scale file
    // Weights and pieces.
    Peso pesoGravar; // Peso_Gravar
    Peso campoPeso;  // the weight field
    bool gancheira = false;
    int pecasGancheira = 1;
    bool painelQuantidade = false;
    double quantidade = 0; // the quantity field (Manual)
    // Limits: the company's percentages, exact to the thousandth.
    Peso limitePesoMinimo, limitePesoMaximo;
    // The registration's request, filled by the station (weighing ids and pieces are the routine's).
    PedidoRegistro pedido;
    // A label or pallet flow drives the confirmation and owns the transaction.
    bool fluxoDonoTransacao() const { return lendoGancheira || lendoPallet; }
};

// What the confirmation leaves in the station's own fields.
struct ConfirmacaoSaida {
    bool v_erro = false;
    bool erroUSB = false;
    bool erroEtqGancheira = false;
    bool PermiteGravar = false;
    bool leitor_usb = false;
    bool lembraCodigoBarras = false;  // remember the last confirmed barcode
    bool esqueceCodigoBarras = false; // a weighing was registered: the remembered barcode is cleared
    bool leuEtiquetaRastreabilidade = false;
    QString Mensagem;
    Peso pesoGravar;
    std::optional<int> numeroCarcaca;
    Peso pesoMedio, pesoMinimo;
    std::vector<qlonglong> idsPesagem;
    bool registrou = false;
};

namespace ConfirmacaoPesagem
{
// Piece count: the hook-rack spinner when the hook rack is checked; in Manual with the quantity shown, the whole
// part of the quantity (1 when not positive); otherwise 1.
int numeroPecas(const ConfirmacaoEstado& e);
// Minimum and maximum of a product's average weight with the company's percentages, and the exact check of a
// piece against them: -1 below the minimum, 1 above the maximum, 0 inside (both bounds included).
struct Limites {
    Peso medio, pMin, pMax; // percentages as thousandths
    Peso minimo() const;    // cut down to the gram, for display
    Peso maximo() const;
    int compara(Peso w) const;
    // "Peso Inválido !!! ..." for a weight outside the limits; empty inside them.
    QString recusa(Peso w) const;
};

// The whole confirmation, steps in order.
ConfirmacaoSaida confirma(Database& db, EstacaoPesagem& estacao, ConfirmacaoEstado e, EstadoEstacao& balanca,
                          InterfaceConfirmacao& ui, VerificacoesLeitura& leitura);

// The order's situation "P" after a weighing, once per station, while the order has something remaining.
// Returns true when the update ran (the caller remembers it).
bool atualizaSituacaoOrdem(Database& db, const QVariant& idOrdemProducao, const QVariant& saldoPeso, bool jaAtualizada);
} // namespace ConfirmacaoPesagem

namespace ValidacoesProduto
{
// The product was received in the reception of the order's raw-material lot (no reception: true). The refusal's
// text when it was not.
std::optional<QString> produtoRecepcao(Database& db, const QString& codigoProduto, const QVariant& idOrdemProducao,
                                       const QVariant& idTabelaPcp);
// The order's raw material must be leftover: an order of the table for the product is marked SOBRA.
bool exigeSobra(Database& db, const QVariant& idTabelaPcp, const QString& codigoProduto);
// The product belongs to the order's family (stock control 1, and yield control with a family or raw material
// that is not leftover). The refusal's text when it does not.
std::optional<QString> familiaProduto(Database& db, const QString& codigoProduto, const QVariant& idFamilia,
                                      const QString& descricaoFamilia, const QVariant& idTabelaPcp,
                                      int versaoControleEstoque, int utilizaRendimento);
} // namespace ValidacoesProduto
