// The station's reversal commands: F10 reverses the order's last weighing, Alt+F10 opens the label reversal
// dialog. Both end in estornarEtiquetas, which runs the core's unit of work and refreshes the station.
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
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

namespace
{

EstornoPesagem::Contexto contextoDaEstacao(const TF_PesagemDesossaDetalhe& e)
{
    EstornoPesagem::Contexto c;
    c.codigoEmpresa = e.empresa();
    c.empresaSessao = EmpresaAtual();
    c.usuario = UsuarioBanco();
    c.versaoControleEstoque = e.configuracao().versaoControleEstoque;
    return c;
}

} // namespace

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
    const EstornoPesagem::Resultado r =
        EstornoPesagem::estornarEtiquetas(Database::dataBase(), etiqueta, contextoDaEstacao(*this));
    if (!r.codigoProdutoQuarteio.isEmpty()) {
        Edit3->setText(r.codigoProdutoQuarteio);
        Edit3Exit();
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
    SpeedButton10Click();
    if (!f1Abrir()) // F1 is disabled in this entry mode: the weighing is closed all the same
        desligaPesagem();

    const QVariant local = F_PesagemDesossa && F_PesagemDesossa->UsandoLocalProducao
                               ? QVariant(F_PesagemDesossa->LocalProducao)
                               : QVariant(0);
    EstornoPesagem::estornaUltimaPesagem(Database::dataBase(), ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), local,
                                         contextoDaEstacao(*this), avisosDoEstorno(), Etiqueta,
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
    dialogo->idOrdemProducao = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    dialogo->avisos = avisosEstorno;
    dialogo->estornarEtiquetas = [this](const TEtiqueta& e) { estornarEtiquetas(e); };
    dialogo->exec();
    estornarEtiquetas(Etiqueta);
}
