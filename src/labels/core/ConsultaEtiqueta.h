#pragma once
// A label's data query: the layout's own SQL run with named parameters, its rows read at once (labels are a few
// rows), each column with the name a layout refers to and the type class the composition needs.
#include "platform/Database.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// TextoLongo: a long-text (CLOB) column of a table; only the label generator prints it.
enum class ClasseColuna { Numero, DataHora, Caractere, TextoLongo, Outra };

struct ColunaEtiqueta {
    QString nome;       // as the engine returns it
    QString nomeLayout; // as the suite's server would name it: upper case unless the query quotes the name
    ClasseColuna classe = ClasseColuna::Outra;
};

class ConsultaEtiqueta
{
public:
    ConsultaEtiqueta(Database& db, QString sql);

    // Parameter names in the order the text first names them, spelled as written.
    QStringList parametros() const;
    // Binds by name (case is not significant).
    void bind(const QString& nome, const QVariant& valor);
    // Runs the query and reads every row; throws ErroBanco (missing parameter value included).
    void exec();

    const std::vector<ColunaEtiqueta>& colunas() const { return colunas_; }
    // Column index by layout name, ignoring case; -1 when the query has no such column.
    int indice(const QString& nome) const;
    int linhas() const { return int(linhas_.size()); }
    const QVariant& valor(int linha, int coluna) const { return linhas_[size_t(linha)][size_t(coluna)]; }
    // The value in its default text form: whole numbers without decimals, date-times as "dd/MM/yyyy hh:mm:ss"
    // (the time left out at midnight), null as empty text.
    QString texto(int linha, int coluna) const;

private:
    Database& db_;
    QString sql_;
    std::vector<std::pair<QString, QVariant>> binds_;
    std::vector<ColunaEtiqueta> colunas_;
    std::vector<std::vector<QVariant>> linhas_;
};

// Quotes a name as an SQL identifier ("a""b").
QString identificadorSql(const QString& nome);
// Writes a text as an SQL string literal ('it''s').
QString literalSql(const QString& texto);
