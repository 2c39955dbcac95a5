#pragma once
// The station's side of the confirmation: gathers the window's state for the confirmation core and shows what it
// reports. Owned by the station window; UI thread.
#include "weighing/core/ConfirmacaoPesagem.h"

#include <QObject>

class TF_PesagemDesossaDetalhe;
class QTimer;

// The label reading's destination checks and pallet flows are not part of this station yet: no label can be read in
// the reader modes, so there is nothing to check and no pallet to register.
class VerificacoesLeituraAusentes : public VerificacoesLeitura
{
public:
    bool exigenciasDestino(const QString&) override { return true; }
    std::optional<QDate> dataAbateExigida() override { return std::nullopt; }
    void registraPalletTendal(const QString&, Peso) override {}
    void registraPalletAgrupado(const QString&, Peso) override {}
};

class ConfirmacaoEstacao : public QObject, public InterfaceConfirmacao
{
    Q_OBJECT
public:
    explicit ConfirmacaoEstacao(TF_PesagemDesossaDetalhe& estacao);
    // B_ConfirmaClick; `doPacote`: a request/answer scale's packet asked for it.
    void confirma(bool doPacote);
    // A request/answer scale's 3 s wait is running (confirm stays disabled).
    bool aguardando() const;
    void setVerificacoes(VerificacoesLeitura* v) { verificacoes_ = v ? v : &ausentes_; }
    // Whether the last confirmation registered a weighing.
    bool registrou() const { return registrou_; }
    void esqueceResultado() { registrou_ = false; }

    void atividade() override;
    void som(int tipo) override;
    void mensagem(const QString& texto, int fonte) override;
    void mensagemOk(const QString& texto, int fonte, bool somErro) override;
    bool liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog) override;
    void erro(const QString& texto) override;
    void foco(CampoConfirmacao campo) override;
    void fechaPesagem() override;
    void encerraPesagemLeitorBalanca() override;
    void habilitaConfirma(bool habilitado) override;
    void solicitaPeso() override;
    void ocultaAguardando() override;
    void aguardaBalanca(bool reabre) override;
    void campoEtiqueta(bool limpa, bool habilita, bool foca) override;
    void pesoConfirmado() override;
    void imprimeEtiquetas() override;
    void aposRegistro() override;
    void recusasDaTransacao() override;

private:
    ConfirmacaoEstado estadoDaEstacao(bool doPacote) const;
    void aplica(const ConfirmacaoSaida& s);

    TF_PesagemDesossaDetalhe& t_;
    QTimer* espera_;
    bool reabre_ = false;
    bool emAndamento_ = false; // a confirmation is running
    bool registrou_ = false;
    bool erroImpressao_ = false, erroImpressaoUSB_ = false; // the label print of this confirmation was refused
    VerificacoesLeituraAusentes ausentes_;
    VerificacoesLeitura* verificacoes_ = &ausentes_;
};
