#pragma once
// The deboning weighing report of one production order, without its window: the two main queries, the weight and
// sum queries, and the analytic and synthetic layouts as banded-report definitions whose band events fill in the
// weights, subtotals and totals. Owned by the report window (or a tool); UI thread; statements on "Data_Base".
#include "framework/core/ConsultaSql.h"
#include "framework/core/RelatorioBandas.h"

#include <QDate>
#include <QObject>
#include <memory>

struct ParametrosRelatorioPesagem {
    QVariant codigoEmpresa;
    QVariant ordemProducao;
    QDate dataDesossa;
    bool quebraQualidade = true;
};

// Sums of the order's weighings: weights and tares in whole grams.
struct SomaPesagens {
    qint64 pecas = 0;
    qint64 gramas = 0;
    qint64 taraMediaGramas = 0; // product sums only
};

class RelatorioPesagem : public QObject
{
    Q_OBJECT
public:
    enum class Tipo { Analitico, Sintetico };

    explicit RelatorioPesagem(QObject* parent = nullptr);
    ~RelatorioPesagem() override;

    ConsultaSql* Q_Relatorio;
    ConsultaSql* Q_RelatorioSintetico;

    // Closes the variant's query, binds the four parameters and opens it; false when it has no row.
    bool abrir(Tipo tipo, const ParametrosRelatorioPesagem& p);
    void fechar();
    ConsultaSql* consulta(Tipo tipo) const { return tipo == Tipo::Analitico ? Q_Relatorio : Q_RelatorioSintetico; }

    // The report of the opened query, every band resolved. `logotipo`: the header picture (empty: none).
    Relatorio::Documento gerar(Tipo tipo, const QByteArray& logotipo, const QDateTime& agora);

    // Q_Peso: the weights of one species, product and quality (quality 0: every quality; null species or
    // quality: the weighings that have none), in weighing order, in grams.
    static std::vector<qint64> pesos(const QVariant& ordem, const QVariant& qualidade, const QVariant& especie,
                                     const QVariant& produto);
    static SomaPesagens somaProduto(const QVariant& ordem, const QVariant& especie, const QVariant& produto);
    static SomaPesagens somaEspecie(const QVariant& ordem, const QVariant& especie);
    static SomaPesagens somaTotal(const QVariant& ordem);

    // The detail line of the analytic report: " 12,345 - 13,000 -" for the weights in grams.
    static QString linhaPesos(const std::vector<qint64>& gramas);

    // Running subtotals of the analytic detail line (pieces, grams).
    qint64 SubTotalPeca = 0;
    qint64 SubTotalPeso = 0;

private:
    void montaAnalitico(Relatorio::Definicao& d, const QByteArray& logotipo);
    void montaSintetico(Relatorio::Definicao& d, const QByteArray& logotipo);
    void montaCabecalho(Relatorio::Definicao& d, const QString& titulo, const QByteArray& logotipo);
    void montaRodape(Relatorio::Definicao& d);

    ParametrosRelatorioPesagem parametros_;
};
