#pragma once
// Production stops without their window: the stop records of a terminal (open, resume, close), their
// categories and reasons, and the operator-activity event. UI thread; every statement
// runs on "Data_Base" and every write commits on its own, as the stop window applies its record at once.
#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// The operator-activity event a window posts to itself so that the idle detector counts it as activity (the
// station does so on every confirmation).
constexpr QEvent::Type EventoAtividadeOperador = QEvent::Type(QEvent::User + 1025);
// Posts the activity event to `alvo` (any object of the application; delivery goes through the detector).
void SinalizaAtividadeOperador(QObject* alvo);

// Idle interval for the parameter TEMPO_OCIOSO_CTRL_PARADAS (whole minutes): minutes × 60,000 ms, or 30,000 ms
// when it is zero, negative or empty.
int IntervaloOcioso(const QVariant& tempoMinutos);

struct RegistroParada {
    double id = 0;
    QVariant idLinhaProducao, idTabelaPcp;
    QString estacaoTrabalho;
    QDateTime dataHoraInicio;
    QString operador;
    int origemParada = 0;
    QDateTime dataHoraFinal;
    QVariant idCategoriaParadaMotivo;
    QString descricaoLinhaProducao;
    QString descricaoEstacaoTrabalho;
};

struct OPAtiva {
    QVariant codigoEmpresa, idLinhaProducao, idTabelaPcp;
    QString descricaoLinhaProducao;
};

struct ItemParada {
    double id = 0;
    QString descricao;
};

namespace ControleParada
{

QVariant TempoOcioso(const QVariant& codigoEmpresa);
// The terminal's stop left open (no end time), if any.
std::optional<RegistroParada> ParadaAberta(const QString& estacaoTrabalho);
// The most recent production table with weighings of this terminal on the line: of the server's day when
// `idTabelaPcp` is 0, else that table, whatever the date; closed tables never count.
std::optional<OPAtiva> PesquisaOPAtiva(TPrograma programa, const QString& nomeTerminal, double idLinhaProducao,
                                       double idTabelaPcp, const QDateTime& agora);
// Writes a new open stop from the found table and returns it.
RegistroParada InserirParada(TPrograma programa, const OPAtiva& op, const QString& estacaoTrabalho,
                             const QDateTime& inicio, const QString& operador, const QVariant& codigoEmpresa);
// A resumed stop belongs to whoever resumes it.
void AtualizaOperador(RegistroParada& parada, const QString& operador);
// Ends the stop with its reason.
void EncerraParada(RegistroParada& parada, const QString& operador, const QDateTime& fim, double idMotivo);

std::vector<ItemParada> Categorias();
std::vector<ItemParada> Motivos(double idCategoriaParada);

} // namespace ControleParada
