#pragma once
// What the three pallet routes share: the boxes behind a pallet label (Q_Pallet), the test that tells a tendal
// pallet from an ordinary one, the split of one weighing over boxes by their share, the pallet's dismantling, and
// the station messages collected while a transaction is open. No widgets; UI thread.
#include "platform/Database.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/Peso.h"

#include <exception>
#include <functional>
#include <vector>

// One row of Q_Pallet: a box of the pallet not yet weighed in deboning.
struct CaixaPallet {
    QString numeroCaixa;
    qlonglong idPallet = 0;
    qlonglong idLoteEntrada = 0;
    QString codigoProduto;
    bool existeProdutoRendimento = false; // the product's material belongs to the order's family (or no yield)
    Peso peso;
    // The quarter of a box whose number is a quarter box's (all null/0 for other boxes).
    qlonglong idRegistroAbate = 0, idCarcacaPesagem = 0;
    int banda = 0;
};

// Progress of a loop over boxes (done so far, total): the window moves its bar and lets itself repaint.
using ProgressoPallet = std::function<void(int feitos, int total)>;

// Collects what a check would show while a transaction is open; the station shows them once it has ended.
class ColetorRecusas : public InterfaceLeitura
{
public:
    void recusa(const Recusa& r) override { recusas.push_back(r); }
    std::vector<Recusa> recusas;
};

namespace Pallet
{

// Q_Pallet: the pallet's boxes not weighed in deboning, by product code. Their blocked flag and total weight are
// the columns computed over all its rows: `bloqueado` and `pesoTotal` below.
std::vector<CaixaPallet> caixas(Database& db, const QVariant& idFamilia, qlonglong idPallet);
bool bloqueado(Database& db, qlonglong idPallet);
Peso pesoTotal(const std::vector<CaixaPallet>& caixas);
// Q_ValidaPalletTendal: how many of those boxes are of a tendal product line (VALTA_VEN.LINHA ORIGEM 'T').
int caixasTendal(Database& db, qlonglong idPallet);

// The weight of one weighing over boxes by their share of their total weight, each share rounded to the gram,
// the last taking the remainder, so the shares add up to `peso` exactly. Boxes of no weight at all: everything on
// the last.
std::vector<Peso> rateio(const std::vector<Peso>& pesosCaixas, Peso peso);

// DesmontaPallet.
void desmonta(Database& db, qlonglong idPallet, const QString& usuario);

// "Problemas ao confirmar processo. Processo cancelado!" after the error text: what an error inside a pallet's
// transaction shows once it is rolled back (a message box titled "Erro").
QString textoErroProcesso(const QString& erro);
// The same for an exception: the database layer's message when it is one, else its what().
QString textoErroProcesso(const std::exception& e);

} // namespace Pallet
