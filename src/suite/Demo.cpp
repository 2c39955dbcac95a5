/*
 * Fills a database with demo data by running a fixed list of section functions on one shared
 * DemoContext. Since every section commits on its own, a failure leaves the earlier sections
 * stored and keeps the later ones from running.
 */
#include "suite/Demo.h"

// One section per area, loaded in this order inside one transaction each; each lives in suite/demo/.
void demoBase(DemoContext&);
void demoProducao(DemoContext&);
void demoDispositivos(DemoContext&);
void demoUsuarios(DemoContext&);
void demoEstacao(DemoContext&);
void demoEtiquetas(DemoContext&);
void demoRelatorio(DemoContext&);
void demoEstoque(DemoContext&);
void demoGrf(DemoContext&);
void demoRetorno(DemoContext&);
void demoPallet(DemoContext&);

#include "platform/Errors.h"

#include <QSqlError>

void loadDemo(DemoContext& ctx)
{
    for (auto section : {demoBase, demoProducao, demoDispositivos, demoUsuarios, demoEstacao, demoEtiquetas,
                         demoRelatorio, demoEstoque, demoGrf, demoRetorno, demoPallet}) {
        if (!ctx.db.transaction())
            throw ErroBanco(ctx.db.lastError().text(), QStringLiteral("BEGIN"), {});
        try {
            section(ctx);
            if (!ctx.db.commit())
                throw ErroBanco(ctx.db.lastError().text(), QStringLiteral("COMMIT"), {});
        } catch (...) {
            // Also reached when the commit itself fails, so no transaction stays open; the
            // original exception is then passed on.
            ctx.db.rollback();
            throw;
        }
    }
}
