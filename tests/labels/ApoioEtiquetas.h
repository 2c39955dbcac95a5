#pragma once
// Fixtures of the label tests: one migrated database per backend for the whole test program (opened as
// "Data_Base"), statements run on it, and layouts written into the layout tables.
#include "TestDb.h"
#include "platform/Database.h"
#include "platform/Query.h"

#include <QtTest>
#include <map>
#include <memory>

namespace Etiquetas
{

struct Banco {
    std::unique_ptr<TestDb::Fresh> fresco;
    std::unique_ptr<Database> db;
};

inline QString& urlBanco()
{
    static QString url;
    return url;
}

// The database of the running backend, created on first use and kept for the program's life.
inline Database& banco()
{
    // Released when the application object goes, before the module's own statics.
    static std::map<QString, Banco>* mapa = [] {
        auto* m = new std::map<QString, Banco>;
        qAddPostRoutine([] { delete mapa; });
        return m;
    }();
    auto& bancos = *mapa;
    static Database* atual = nullptr;
    const QString backend = TestDb::currentBackend();
    auto it = bancos.find(backend);
    if (it == bancos.end()) {
        Banco b;
        b.fresco = std::make_unique<TestDb::Fresh>(backend);
        it = bancos.emplace(backend, std::move(b)).first;
    }
    if (atual != it->second.db.get() || !atual) {
        // One "Data_Base" at a time: the registry keeps the last one created.
        for (auto& [nome, b] : bancos)
            b.db.reset();
        it->second.db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        it->second.db->open(it->second.fresco->url());
        atual = it->second.db.get();
    }
    urlBanco() = it->second.fresco->url();
    return *atual;
}

inline void sql(const QString& texto)
{
    Database& db = banco();
    Query(db, db.dialect().ddl(texto)).exec();
}

inline QVariant valor(const QString& texto)
{
    Query q(banco(), texto);
    return q.scalar();
}

// A classic layout: header, then records (id, order, fixed) and fields (record, order, type, mask, width, content).
struct Campo {
    int registro;
    int ordem;
    QString tipo, formato;
    QVariant tamanho;
    QString conteudo;
    int elimina = 0;
};

inline void layoutClassico(int id, const QString& sqlDados, const QList<QList<int>>& registros,
                           const QList<Campo>& campos, int ativo = 1)
{
    Database& db = banco();
    Query(db, QStringLiteral("DELETE FROM VALTA_VEN.LAYOUT_EXP_CAMPO WHERE ID_LAYOUT_EXP_REGISTRO IN (SELECT "
                             "ID_LAYOUT_EXP_REGISTRO FROM VALTA_VEN.LAYOUT_EXP_REGISTRO WHERE ID_LAYOUT_EXP = :ID)"))
        .bind(QStringLiteral("ID"), id)
        .exec();
    Query(db, QStringLiteral("DELETE FROM VALTA_VEN.LAYOUT_EXP_REGISTRO WHERE ID_LAYOUT_EXP = :ID"))
        .bind(QStringLiteral("ID"), id)
        .exec();
    Query(db, QStringLiteral("DELETE FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID"))
        .bind(QStringLiteral("ID"), id)
        .exec();
    Query(db, QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
                             "VALUES (:ID, :DESCRICAO, :ATIVO, 0, :SQL)"))
        .bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("DESCRICAO"), QStringLiteral("LAYOUT %1").arg(id))
        .bind(QStringLiteral("ATIVO"), ativo)
        .bind(QStringLiteral("SQL"), sqlDados)
        .exec();
    for (const QList<int>& r : registros)
        Query(db, QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, "
                                 "ORDEM, FIXO) VALUES (:R, :ID, :ORDEM, :FIXO)"))
            .bind(QStringLiteral("R"), id * 100 + r[0])
            .bind(QStringLiteral("ID"), id)
            .bind(QStringLiteral("ORDEM"), r[1])
            .bind(QStringLiteral("FIXO"), r[2])
            .exec();
    int n = 0;
    for (const Campo& c : campos)
        Query(db, QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, "
                                 "ORDEM, TIPO, FORMATO, TAMANHO, CONTEUDO, NOME, ELIMINA_ESPACO_VAZIO) VALUES (:C, :R, "
                                 ":ORDEM, :TIPO, :FORMATO, :TAMANHO, :CONTEUDO, 'campo', :ELIMINA)"))
            .bind(QStringLiteral("C"), id * 1000 + ++n)
            .bind(QStringLiteral("R"), id * 100 + c.registro)
            .bind(QStringLiteral("ORDEM"), c.ordem)
            .bind(QStringLiteral("TIPO"), c.tipo)
            .bind(QStringLiteral("FORMATO"), c.formato)
            .bind(QStringLiteral("TAMANHO"), c.tamanho)
            .bind(QStringLiteral("CONTEUDO"), c.conteudo)
            .bind(QStringLiteral("ELIMINA"), c.elimina)
            .exec();
}

} // namespace Etiquetas
