#pragma once
// The small database chores every screen shares: company, server clock, sequences, single-value lookups,
// terminal name, session parameters and the IN-list work table. Each call runs one statement on "Data_Base".
#include <QDateTime>
#include <QString>
#include <QVariant>

class Dataset;

QString NomeEmpresa(double codigo);
QByteArray LogotipoEmpresa();   // image bytes, empty when there is none (any failure included)
QString UsuarioBanco();
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& valor);
QVariant LerConfiguracao(const QString& campo);
QVariant EmpresaAtual();
double ProximoSequencial(const QString& sequencia);
QDateTime DataHoraServidor();
bool ExisteAlteracao(const Dataset* query);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
QString NomeTerminal();
void AtualizaDataUtilizacaoLayout(const QString& nomeBanco, double idLayout);
QString HexParaTexto(const QByteArray& hex);
QString LerParametrosSessao();

// The module's short date format ("dd/mm/yyyy"), used for every date text the module builds or parses.
QString FormataData(const QDate& d);
// Seam for the terminal name's sources (environment and computer name), so tests can pin them.
QString NomeTerminalDe(const QByteArray& clientNameRaw, const QString& computerName);

class Query;
// Applies SubstituiTexto to every line of the query's SQL text.
void SubstituiSQL(Query& query, const QString& antigo, const QString& novo);
