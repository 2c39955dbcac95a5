#include "weighing/ConfirmacaoEstacao.h"

#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "framework/NumEdit.h"
#include "framework/Painel.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/U_MensagensPesagemDesossa.h"
#include "framework/core/ConsultaSql.h"
#include "platform/Database.h"
#include "platform/Dialect.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

ConfirmacaoEstacao::ConfirmacaoEstacao(TF_PesagemDesossaDetalhe& estacao) : QObject(&estacao), t_(estacao)
{
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    espera_->setInterval(3000);
    connect(espera_, &QTimer::timeout, this, [this] {
        t_.B_Confirma->setEnabled(true);
        if (reabre_)
            t_.sessao().setPesando(true);
        t_.lblAguardando->show();
    });
}

bool ConfirmacaoEstacao::aguardando() const
{
    return espera_->isActive();
}

ConfirmacaoEstado ConfirmacaoEstacao::estadoDaEstacao(bool doPacote) const
{
    TF_PesagemDesossaDetalhe& t = t_;
    const SessaoEstacao& m = t.sessao();
    ConfirmacaoEstado e;
    m.preencheConfirmacao(e);
    const TParametrizacaoPeriferico& p = t.parametroPeriferico;
    e.doPacoteBalanca = doPacote;
    e.balancaPrix = p.protocoloBalancaPrix == 1;
    const SessaoEstacao::Controles& c = m.controles();
    e.semComunicacao = t.conexaoBalanca->semComunicacao();
    e.painelParadaVisivel = c.painelParada;
    e.pesagemManual = c.pesagemManual;
    e.tipoLeitorL = p.TipoLeitor.trimmed().toUpper() == QLatin1String("L");
    e.leitorDigitado = c.manualMarcado && m.modoLeitor() && e.tipoLeitorL;
    e.confirmaHabilitado = c.confirmaHabilitado || doPacote;
    e.painelEtiquetaVisivel = c.painelEtiqueta;
    e.etiquetaPodeFocar = c.etiquetaPodeFocar;
    e.etiqueta = c.etiqueta;

    e.idOrdemProducao = t.ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO"));
    e.idTabelaPcp = t.ordemAtual(QStringLiteral("ID_TABELA_PCP"));
    e.origemOrdem = t.ordem(QStringLiteral("ORIGEM")).toString().trimmed();
    e.codigoEmpresa = t.empresa();
    e.idFamilia = t.ordem(QStringLiteral("ID_FAMILIA"));
    e.descricaoFamilia = t.ordem(QStringLiteral("DESC_FAMILIA")).toString();
    e.usuario = t.Usuario_conectado;
    e.utilizaRendimento = t.configuracao().utilizaRendimento;
    e.versaoControleEstoque = t.configuracao().versaoControleEstoque;
    e.exigeMateriaPrimaOP = t.configuracao().exigeMateriaPrimaOP;
    auto parametro = [&t](const QString& campo) { return t.Estacao->Q_Parametros->valorAtual(campo); };
    e.utilizaQuebraFrioDesossa = parametro(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt();
    e.limitePesoMinimo = Peso::deColuna(parametro(QStringLiteral("LIMITE_PESO_MINIMO")));
    e.limitePesoMaximo = Peso::deColuna(parametro(QStringLiteral("LIMITE_PESO_MAXIMO")));
    // A timestamp column reads as text on SQLite: taken as a date through the dialect, never QVariant::toDate.
    const QDate abate = Dialect::toDateTime(t.ordem(QStringLiteral("DATA_ABATE"))).date();
    e.dataAbateOrdem = abate.isValid() ? QVariant(abate) : QVariant();
    e.saldoQtdeProduto = t.Q_Total->valorAtual(QStringLiteral("SALDO_QTDE_PRODUTO"));
    e.saldoPeso = t.Q_Total->valorAtual(QStringLiteral("SALDO_PESO_PRODUTO"));
    e.numeroCarcaca = t.numero_carcaca;
    e.idPesagemGrade = t.Q_Principal->valorAtual(QStringLiteral("ID_PESAGEM_DESOSSA"));
    e.limpaPares = F_PesagemDesossa && F_PesagemDesossa->Q_Parametro_Balanca->isOpen() &&
                   !F_PesagemDesossa->Q_Parametro_Balanca->isEmpty() && t.arquivo_balanca.isEmpty();
    e.pesoGravar = Peso::kg(t.Peso_Gravar);
    e.campoPeso = c.campoPeso;
    e.painelQuantidade = c.painelQuantidade;
    e.quantidade = c.quantidade;

    PedidoRegistro& r = e.pedido;
    r.codigoEmpresa = e.codigoEmpresa;
    r.usuario = t.Usuario_conectado;
    r.nomeTerminal = t.nomeTerminal;
    r.idOrdemProducao = e.idOrdemProducao;
    r.idTabelaPcp = e.idTabelaPcp;
    r.idLinhaProducao = t.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    r.codigoAlmoxarifadoProducao = t.linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    r.idEnderecoAlmoxarifadoLinha = t.linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    r.idLocalProducao = F_PesagemDesossa && F_PesagemDesossa->UsandoLocalProducao
                            ? QVariant(F_PesagemDesossa->LocalProducao)
                            : QVariant();
    r.operacaoOrdem = t.ordem(QStringLiteral("OPERACAO")).toString();
    r.origemOrdem = e.origemOrdem;
    r.idFamiliaOrdem = e.idFamilia;
    r.descricaoFamiliaOrdem = e.descricaoFamilia;
    r.dataProducao = F_PesagemDesossa ? F_PesagemDesossa->dataProducao() : QDate::currentDate();
    r.utilizaRendimento = t.configuracao().utilizaRendimento == 1;
    r.versaoControleEstoque = t.configuracao().versaoControleEstoque;
    r.horaInicioDia = parametro(QStringLiteral("HORA_INICIO_DIA"));
    r.painelEspecie = c.painelEspecie;
    r.idEnderecoSelecionado = c.idEndereco;
    r.etiquetaRastreabilidade = e.etiqueta.trimmed();
    t.fluxoLeitura().preencheVerificacaoCaixa(r);
    if (c.painelRecipiente) {
        r.idRecipienteIndustrial = c.idRecipiente;
        r.pesoRecipiente = m.taras().recipienteTotal - m.taras().varaTotal;
        r.qtdeVara = c.qtdeVara;
        r.taraTotalVara = m.taras().varaTotal;
    }
    return e;
}

void ConfirmacaoEstacao::aplica(const ConfirmacaoSaida& s)
{
    TF_PesagemDesossaDetalhe& t = t_;
    t.v_erro = s.v_erro;
    t.erroUSB = s.erroUSB;
    t.erroEtqGancheira = s.erroEtqGancheira;
    t.PermiteGravar = s.PermiteGravar;
    t.Mensagem = s.Mensagem;
    t.Peso_Gravar = s.pesoGravar.emKg();
    t.LeitorEtiqueta->leitor_usb = s.leitor_usb;
    t.estado().leitor_usb = s.leitor_usb;
    t.sessao().leitura().leuEtiquetaRastreabilidade = s.leuEtiquetaRastreabilidade;
    if (s.pesoMedio > Peso()) {
        t.PesoMedioProduto = s.pesoMedio.emKg();
        t.PesoMinimo = t.PesoMinimoBalanca = s.pesoMinimo.emKg();
    }
    if (s.esqueceCodigoBarras)
        t.codigoBarrasConfirmado.clear();
    else if (s.lembraCodigoBarras)
        t.codigoBarrasConfirmado = t.sessao().controles().etiqueta;
    if (s.numeroCarcaca) {
        t.numero_carcaca = *s.numeroCarcaca;
        t.edtNumeroCarcaca->setText(QStringLiteral("%1").arg(t.numero_carcaca, 4, 10, QLatin1Char('0')));
    }
}

void ConfirmacaoEstacao::confirma(bool doPacote)
{
    // Message windows let events run: a scale frame or a key arriving meanwhile does not start a second
    // confirmation of the same box.
    if (emAndamento_)
        return;
    emAndamento_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{emAndamento_};
    erroImpressao_ = erroImpressaoUSB_ = false;
    const ConfirmacaoEstado e = estadoDaEstacao(doPacote);
    const ConfirmacaoSaida s =
        ConfirmacaoPesagem::confirma(Database::dataBase(), *t_.Estacao, e, t_.estado(), *this, *verificacoes_);
    registrou_ = s.registrou;
    aplica(s);
    // A refused label print marks the weighing in error after the confirmation's own flags.
    if (erroImpressao_) {
        t_.v_erro = true;
        t_.erroUSB = t_.erroUSB || erroImpressaoUSB_;
    }
    t_.atualizaEstado();
}

void ConfirmacaoEstacao::atividade()
{
    if (F_PesagemDesossa && F_PesagemDesossa->F_ControleParadaProducao)
        F_PesagemDesossa->F_ControleParadaProducao->registraAtividade();
}

void ConfirmacaoEstacao::som(int tipo)
{
    if (tipo == 0)
        SomOk();
    else
        SomErro();
}

void ConfirmacaoEstacao::mensagem(const QString& texto, int fonte)
{
    ExibeMensagem(texto, fonte);
}

void ConfirmacaoEstacao::mensagemOk(const QString& texto, int fonte, bool somErro)
{
    ExibeMensagemPadrao(texto, fonte, somErro);
}

bool ConfirmacaoEstacao::liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog)
{
    bool cancelou = true;
    TF_MensagensPesagemDesossa* janela = nullptr;
    TF_MensagensPesagemDesossa dialogo(&t_, &cancelou,
                                       [&] { gravaLog(janela ? janela->UsuarioLiberacao : QString()); });
    janela = &dialogo;
    dialogo.Label1->setText(texto);
    dialogo.Label1->setFont(FontePixels(dialogo.font(), fonte * 4 / 3));
    dialogo.B_Continuar->hide();
    dialogo.exec();
    return cancelou;
}

void ConfirmacaoEstacao::erro(const QString& texto)
{
    QMessageBox::critical(&t_, QStringLiteral(".:: Erro ::."), texto);
}

void ConfirmacaoEstacao::foco(CampoConfirmacao campo)
{
    QWidget* w = nullptr;
    switch (campo) {
    case CampoConfirmacao::Peso:
        w = t_.Edit2;
        break;
    case CampoConfirmacao::Lote:
        w = t_.Edit4;
        break;
    case CampoConfirmacao::Etiqueta:
        w = t_.Edit6;
        break;
    case CampoConfirmacao::TaraGancheira:
        w = t_.edtTaraGancheira;
        break;
    case CampoConfirmacao::TaraCarretilha:
        w = t_.NumEdit1;
        break;
    }
    t_.focaSeHabilitado(w);
}

void ConfirmacaoEstacao::fechaPesagem()
{
    t_.fechaPesagem();
}

void ConfirmacaoEstacao::encerraPesagemLeitorBalanca()
{
    t_.encerraPesagemLeitorBalanca();
}

void ConfirmacaoEstacao::habilitaConfirma(bool habilitado)
{
    t_.B_Confirma->setEnabled(habilitado && !aguardando());
}

void ConfirmacaoEstacao::solicitaPeso()
{
    t_.conexaoBalanca->solicitarPeso();
}

void ConfirmacaoEstacao::ocultaAguardando()
{
    t_.lblAguardando->hide();
}

void ConfirmacaoEstacao::aguardaBalanca(bool reabre)
{
    t_.B_Confirma->setEnabled(false);
    reabre_ = reabre;
    espera_->start();
}

void ConfirmacaoEstacao::campoEtiqueta(bool limpa, bool habilita, bool foca)
{
    if (limpa)
        t_.Edit6->clear();
    if (habilita)
        t_.Edit6->setEnabled(true);
    if (foca)
        t_.focaSeHabilitado(t_.Edit6);
}

void ConfirmacaoEstacao::pesoConfirmado()
{
    t_.sessao().setPainelConfirmado(true);
    t_.pnlMensagem->hide();
    t_.Timer1->start();
}

void ConfirmacaoEstacao::imprimeEtiquetas()
{
    const bool erro = t_.v_erro, usb = t_.erroUSB;
    t_.v_erro = t_.erroUSB = false;
    t_.imprimirEtiquetas();
    erroImpressao_ = t_.v_erro;
    erroImpressaoUSB_ = t_.erroUSB;
    t_.v_erro = t_.v_erro || erro;
    t_.erroUSB = t_.erroUSB || usb;
}

void ConfirmacaoEstacao::aposRegistro()
{
    t_.aposRegistro();
}

void ConfirmacaoEstacao::recusasDaTransacao()
{
    t_.fluxoLeitura().mostraRecusasPendentes();
}
