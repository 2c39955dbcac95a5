// The station's reversal commands: F10 reverses the order's last weighing, Alt+F10 opens the label reversal
// dialog. Both end in estornarEtiquetas, which runs the core's unit of work and refreshes the station.
#include "devices/LeitorCodigo.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/U_PesagemDesossaDetalheEstorno.h"
#include "weighing/core/SessaoEstacao.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

using EstornoPesagem::TEtiqueta;

AvisosEstorno& TF_PesagemDesossaDetalhe::avisosDoEstorno()
{
    if (avisosEstorno)
        return *avisosEstorno;
    if (!avisosEstornoPadrao_)
        avisosEstornoPadrao_ = std::make_unique<AvisosEstornoJanela>(this);
    return *avisosEstornoPadrao_;
}

void TF_PesagemDesossaDetalhe::estornarEtiquetas(TEtiqueta etiqueta)
{
    // Cleared on every path, so a confirmed reversal never runs twice.
    struct Limpa {
        TEtiqueta& e;
        ~Limpa() { LimparEtiqueta(e); }
    } limpa{Etiqueta};
    if (!etiqueta.ConfimadoEstorno)
        return;
    const EstornoPesagem::Resultado r = EstornoPesagem::estornarEtiquetas(
        Database::dataBase(), etiqueta,
        EstornoPesagem::contextoDaEstacao(*quadro_, configuracao().versaoControleEstoque));
    if (!r.codigoProdutoQuarteio.isEmpty()) {
        Edit3->setText(r.codigoProdutoQuarteio);
        entrada_->saiProduto();
    }
    AtualizaGrids();
    AtualizaNumeroCarcaca();
}

void TF_PesagemDesossaDetalhe::SpeedButton11Click()
{
    if (!SpeedButton11->isEnabled())
        return;
    // The open weighing is closed first, whatever the answer.
    b_Liga->setChecked(false);
    sessao_->setPesagemAberta(true);
    retranslateF1();
    entrada_->f1();
    if (!f1Abrir()) // F1 is disabled in this entry mode: the weighing is closed all the same
        entrada_->desligaPesagem();

    const QVariant local = F_PesagemDesossa && F_PesagemDesossa->UsandoLocalProducao
                               ? QVariant(F_PesagemDesossa->LocalProducao)
                               : QVariant(0);
    EstornoPesagem::estornaUltimaPesagem(
        Database::dataBase(), quadro_->ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), local,
        EstornoPesagem::contextoDaEstacao(*quadro_, configuracao().versaoControleEstoque), avisosDoEstorno(), Etiqueta,
        [this](const TEtiqueta& e) { estornarEtiquetas(e); });
    AtualizaNumeroCarcaca();
}

void TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick()
{
    if (!btnEstornarEtiquetas->isEnabled())
        return;
    LeitorEtiqueta->fecharSemGravar();
    // The reader port comes back on every path, an exception from the dialog or the reversal included.
    struct Reabre {
        TF_PesagemDesossaDetalhe* estacao;
        ~Reabre()
        {
            if (estacao->parametroPeriferico.TipoLeitor != QLatin1String("S"))
                return;
            try {
                estacao->LeitorEtiqueta->abrir();
            } catch (const std::exception& e) {
                qWarning() << "ComPortLeitor:" << e.what();
            }
        }
    } reabre{this};
    auto dialogo = std::make_unique<TF_PesagemDesossaDetalheEstorno>(this);
    F_PesagemDesossaDetalheEstorno = dialogo.get();
    dialogo->Etiqueta = &Etiqueta;
    dialogo->idOrdemProducao = quadro_->ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    dialogo->avisos = avisosEstorno;
    dialogo->estornarEtiquetas = [this](const TEtiqueta& e) { estornarEtiquetas(e); };
    dialogo->exec();
    estornarEtiquetas(Etiqueta);
}
