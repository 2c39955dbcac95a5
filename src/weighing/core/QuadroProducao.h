#pragma once
// The production-order board without its window: the queries whose current rows the weighing station reads, the
// order list with its derived situations, the row colours, and the close and finish units of work. Owned by the
// board window; UI thread; every statement runs on "Data_Base".
#include "framework/core/ConsultaSql.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

// Text colour of an order row (the grid maps it to a colour).
enum class CorOrdem { Padrao, Cinza, Preto, Verde };

// 'A' (closed) is grey; with the yield regime 'P' is black while programmed and green once started; without it
// 'P' is black; anything else keeps the default.
CorOrdem corOrdem(const QString& situacao, const QString& situacaoTabelaPcp, const QVariant& utilizaRendimento);

struct FiltroOrdens {
    double idLinhaProducao = 0;
    QDate data;
    int idLocalProducao = 0;
    QString terminal;
    int controlaProducaoTerminal = 0;
    double idProcesso = 0;
    // The status filter of lines of type 'I': only the checked situations are listed.
    bool filtraSituacao = false;
    bool programada = false, ativa = true, desativada = true;
};

class QuadroProducao : public QObject
{
    Q_OBJECT
public:
    explicit QuadroProducao(QObject* parent = nullptr);

    ConsultaSql* Q_Linha;
    ConsultaSql* Q_LinhaPadrao;
    ConsultaSql* Q_Parametros;
    ConsultaSql* Q_Processo;
    ConsultaSql* Q_Parametro_Balanca;
    ConsultaSql* Q_PesagemDesossa;

    // Lines the user may work on.
    void abrirLinhas(const QVariant& versaoControleEstoque, const QString& usuario);
    // The company's default deboning line; null when it has none.
    QVariant linhaPadrao(const QVariant& codigoEmpresa);
    void abrirParametros(const QVariant& codigoEmpresa);
    void abrirProcessos(const QVariant& idLinhaProducao);
    void abrirOrdens(const FiltroOrdens& filtro);
    // This terminal's scale parameters; true when the terminal has a row.
    bool abrirParametroBalanca(const QVariant& codigoEmpresa, const QString& estacao);

    static bool LerProducaoPorLocal(const QVariant& codigoEmpresa);
    // The user's production place; -1 when none is registered or it cannot be read.
    static int LerLocalProducaoUsuario(const QVariant& codigoEmpresa, const QString& usuario);

    enum class Encerramento { Encerrada, JaEncerrada };
    // Manual close of an order after a supervisor's release: the log row (naming the session's user and the
    // supervisor who released) and the new situation 'A' in one transaction, judged on the order's situation in
    // the database (a stale list cannot close it twice).
    static Encerramento encerrarOrdem(double idOrdemProducao, const QString& usuario, const QDateTime& agora,
                                      const QString& usuarioLiberacao = {});
    // The production table's situation in the database, derived as in the order list.
    static QString ConferirSituacaoOP(double idTabelaPcp);
    // Deactivates the table's production entry with the reason, in a transaction of its own.
    static void FinalizarEntradaOP(double idTabelaPcp, const QString& motivoParada, const QString& usuario,
                                   const QDateTime& agora);
};
