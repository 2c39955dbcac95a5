#pragma once
// The production-order board ("Entrada Produção"): the operator picks line, date and process, sees the day's
// orders with their situations, starts the weighing station for an order, closes or finishes orders and records
// production stops. While the station is open it reads the board's current rows and the fields below through
// F_PesagemDesossa; the board does not move or reopen them until the station closes.
#include "weighing/C_PesagemDesossa.h"

class TF_ControleParadaProducao;

class TF_PesagemDesossa : public TCF_PesagemDesossa
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget* parent = nullptr);
    ~TF_PesagemDesossa() override;

    // Board state the station reads.
    QVariant v_utiliza_rendimento;
    double numero_decimais = 2;
    int parametro_balanca = 0;
    bool UsandoLocalProducao = false;
    bool OpIniciada = false;
    int LocalProducao = 0;
    QString NomeTerminal;
    QString AliasTerminal;

    TF_ControleParadaProducao* F_ControleParadaProducao;

    // The production date of the date field.
    QDate dataProducao() const;

    void B_LocalizaClick() override;
    void b_detalheClick() override;
    void b_imprimeClick() override;
    void B_EncerraClick();
    void B_EncerrarOPClick();
    void btnPararClick();
    void DBLookupComboBox2CloseUp();
    void cmbProcessosCloseUp();
    void chkProgramadaClick();
    void DataProducaoExit();
    void DataProducaoChange();

protected:
    void FormCreate();
    void FormShow();
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void retranslateUi() override;

private:
    void Q_LinhaAfterScroll();
    void Q_PesagemDesossaAfterOpen();
    void Q_PesagemDesossaAfterScroll();
    void Q_Parametro_BalancaAfterOpen();
    QColor corDaLinha(int linhaDataset) const;

    bool LerProducaoPorLocal();
    int LerLocalProducaoUsuario();
    void AjustarLinha();
    void FinalizarEntradaOP();
    QString ConferirSituacaoOP();
    // Moves Q_Linha to the line and mirrors it in the line list.
    void selecionaLinha(const QVariant& idLinha);
    void preencheLinhas();
    void preencheProcessos();
    QVariant linhaAtual(const QString& campo) const;
    QVariant ordemAtual(const QString& campo) const;
    bool dataFutura() const;
    QString mensagemSemLocal() const;
    // "Data ordem não pode ser maior que a atual !", focus back to the date.
    void recusaData();

    bool mostrado_ = false;
    bool estacaoAberta_ = false;
    bool recusandoData_ = false;
    QVariant linhaPadrao_;
};

extern TF_PesagemDesossa* F_PesagemDesossa;
