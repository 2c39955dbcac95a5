/*
 * Loads one label row by idLoteEntrada the first time the dialog is shown, displays it in a grid,
 * and takes a reason number that is typed or picked in a search. One column list drives the grid:
 * the constructor names a caption and a value label after each entry, and later steps find them
 * again by those names. Every way of entering a reason passes through validarMotivo, and
 * SpeedButton2Click runs it once more before accepting. idLoteEntrada must be set before the first
 * show, because the row is read only then.
 */
#include "labels/U_Impressao2Via.h"

#include "entry/core/FuncoesBanco.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_ImpressaoEtiquetasMensagem.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "platform/Query.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The order is binding: retranslateUi pairs these entries with its captions by position, so a new
// column must go into both lists at the same place. The entries also serve as suffixes of the
// object names cap_ and val_. DESCRICAO_PRODUTO is only such a key; its text is joined from
// CODIGO_PRODUTO and DESCRICAO of the query.
const char* const kColunas[] = {"DESCRICAO_PRODUTO", "NUMERO_LOTE",     "QUANTIDADE",    "PESO_BRUTO",  "TARA_TOTAL",
                                "PESO_LIQUIDO",      "USUARIO_CRIACAO", "DATA_PRODUCAO", "NUMERO_CAIXA"};

// Blocks in exec until the message is closed, so a caller's next step runs only afterwards.
void mensagem(QWidget* pai, const QString& texto)
{
    TF_ImpressaoEtiquetasMensagem m(pai);
    m.Label1->setText(texto);
    m.SpeedButton2->hide();
    m.SpeedButton3->hide();
    m.exec();
}

} // namespace

TF_Impressao2Via::TF_Impressao2Via(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_Impressao2Via"));
    QVBoxLayout* raiz = layoutPrincipal();
    auto* motivo = new QHBoxLayout;
    QFont grande = font();
    grande.setPointSize(14);
    grande.setBold(true);
    auto* cap = new QLabel(this);
    cap->setObjectName(QStringLiteral("lblMotivo"));
    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    btnMotivo = new QToolButton(this);
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setText(QStringLiteral("..."));
    txtMotivo = new QLabel(QStringLiteral("-"), this);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    for (QWidget* w : std::initializer_list<QWidget*>{cap, edtMotivo, txtMotivo})
        w->setFont(grande);
    motivo->addWidget(cap);
    motivo->addWidget(edtMotivo);
    motivo->addWidget(btnMotivo);
    motivo->addWidget(txtMotivo, 1);
    raiz->addLayout(motivo);
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("grpDetalhes"));
    auto* g = new QGridLayout(grupo);
    int i = 0;
    for (const char* c : kColunas) {
        auto* l = new QLabel(grupo);
        l->setObjectName(QStringLiteral("cap_") + QLatin1String(c));
        auto* v = new QLabel(grupo);
        v->setObjectName(QStringLiteral("val_") + QLatin1String(c));
        if (qstrcmp(c, "PESO_LIQUIDO") == 0)
            v->setStyleSheet(QStringLiteral("color: red"));
        g->addWidget(l, i, 0);
        g->addWidget(v, i, 1);
        ++i;
    }
    raiz->addWidget(grupo);
    connect(btnMotivo, &QToolButton::clicked, this, [this] {
        guarded([this] {
            edtMotivo->setFocus();
            TF_PesquisaGlobal5 pesquisa(this);
            QVariant v;
            pesquisa.Open(QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA AS \"Código\", M.DESCRICAO AS \"Descrição\" "
                                         "FROM VALTA_PCP.MOTIVO_SEGUNDA_VIA M"),
                          1, v, QString(), pgWordSearch, 3, 2);
            // A null v after Open leaves the field as it was. Otherwise validation has to be
            // called by hand, because setText does not raise editingFinished.
            if (!v.isNull()) {
                edtMotivo->setText(v.toString());
                validarMotivo();
            }
        });
    });
    connect(edtMotivo, &QLineEdit::editingFinished, this, [this] { guarded([this] { validarMotivo(); }); });
    // Has to come last: retranslateUi uses the results of findChild without a null test, so the
    // group and all labels must already exist under their names.
    retranslateUi();
}

void TF_Impressao2Via::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Impressão Segunda Via "));
    findChild<QLabel*>(QStringLiteral("lblMotivo"))->setText(tr("Motivo"));
    findChild<QGroupBox*>(QStringLiteral("grpDetalhes"))->setTitle(tr("Detalhes da Etiqueta"));
    const QStringList caps{tr("Produto"),      tr("Lote"),    tr("Quantidade"),       tr("Peso Bruto"),     tr("Tara"),
                           tr("Peso Líquido"), tr("Usuário"), tr("Data de Produção"), tr("Número de Série")};
    // Pairs by index: at i = 5 the column is PESO_LIQUIDO and caps[5] is "Peso Líquido".
    int i = 0;
    for (const char* c : kColunas)
        findChild<QLabel*>(QStringLiteral("cap_") + QLatin1String(c))->setText(caps[i++]);
}

// Gives null for a name that is not in kColunas, so callers must pass one of those entries
// exactly.
QLabel* TF_Impressao2Via::valor(const QString& coluna) const
{
    return findChild<QLabel*>(QStringLiteral("val_") + coluna);
}

void TF_Impressao2Via::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // A dialog can get more than one show event. The flag is set before the query, so a later show
    // neither reads the row again nor repeats the not-found message.
    if (carregado_)
        return;
    carregado_ = true;
    // Gross weight is derived as net plus tare, with a null tare counted as zero: 12.5 and 0.3
    // give 12.8. The label is found only while EXPEDIDO is null or 0 and no ID_ITEM_PEDIDO_LOTE is
    // set. The inner joins also require its product and material, while the left joins keep a
    // label without a lot parameter or table item.
    Query q(
        Database::dataBase(),
        QStringLiteral("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, PL.NUMERO_LOTE, L.QUANTIDADE, L.PESO + "
                       "COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO, L.TARA_TOTAL, L.PESO PESO_LIQUIDO, L.USUARIO_CRIACAO, "
                       "L.DATA_PRODUCAO, L.NUMERO_CAIXA FROM VALTA_PCP.LOTE_ENTRADA L JOIN VALTA_VEN.PRODUTO P ON "
                       "P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO JOIN VALTA_MAT.MATERIAL M ON "
                       "M.CODIGO_MATERIAL = P.CODIGO_MATERIAL LEFT JOIN VALTA_PCP.PARAMETRO_LOTE PL ON "
                       "PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE LEFT JOIN VALTA_PCP.ITEM_TABELA_PCP I ON "
                       "I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND "
                       "COALESCE(L.EXPEDIDO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL"));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada).exec();
    if (!q.next()) {
        q.finish();
        // After the show: the dialog closes with Cancel once the message was read.
        QTimer::singleShot(0, this, [this] {
            mensagem(this, tr("Número de Etiqueta inexistente ou já expedida!") + u'\n' +
                               tr("Caso a etiqueta for expedida, utilize a reimpressão."));
            reject();
        });
        return;
    }
    QApplication::beep();
    const QString peso = QStringLiteral("##,###,##0.000");
    valor(QStringLiteral("DESCRICAO_PRODUTO"))
        ->setText(FormataMascara(QStringLiteral("00000"), q.number(QStringLiteral("CODIGO_PRODUTO"))) +
                  QStringLiteral(" - ") + q.text(QStringLiteral("DESCRICAO")));
    valor(QStringLiteral("NUMERO_LOTE"))->setText(q.text(QStringLiteral("NUMERO_LOTE")));
    valor(QStringLiteral("QUANTIDADE"))
        ->setText(FormataMascara(QStringLiteral("##,###,##0"), q.number(QStringLiteral("QUANTIDADE"))));
    for (const char* c : {"PESO_BRUTO", "TARA_TOTAL", "PESO_LIQUIDO"})
        valor(QLatin1String(c))->setText(FormataMascara(peso, q.number(QLatin1String(c))));
    valor(QStringLiteral("USUARIO_CRIACAO"))->setText(q.text(QStringLiteral("USUARIO_CRIACAO")));
    valor(QStringLiteral("DATA_PRODUCAO"))->setText(FormataData(q.dateTime(QStringLiteral("DATA_PRODUCAO")).date()));
    valor(QStringLiteral("NUMERO_CAIXA"))->setText(q.text(QStringLiteral("NUMERO_CAIXA")));
    edtMotivo->setFocus();
}

// True means that nothing blocks the caller, not that a reason is present: an empty field or "0"
// is cleared and also returns true. SpeedButton2Click therefore tests the text again.
bool TF_Impressao2Via::validarMotivo()
{
    const QString t = edtMotivo->text().trimmed();
    if (t.isEmpty() || edtMotivo->text() == QLatin1String("0")) {
        txtMotivo->clear();
        edtMotivo->clear();
        return true;
    }
    // The key is compared as text, so typed letters simply match nothing. The match is exact: "7"
    // finds reason 7, but "07" does not.
    Query q(Database::dataBase(), QStringLiteral("SELECT DESCRICAO FROM VALTA_PCP.MOTIVO_SEGUNDA_VIA WHERE "
                                                 "CAST(ID_MOTIVO_SEGUNDA_VIA AS VARCHAR(20)) = :ID"));
    const QVariant d = q.bind(QStringLiteral("ID"), t).scalar();
    // Only the description is cleared here; the number stays in the field so the user can correct
    // it.
    if (d.isNull()) {
        mensagem(this, tr("Motivo Impressão 2ª Via não Localizado!"));
        txtMotivo->clear();
        return false;
    }
    txtMotivo->setText(d.toString());
    return true;
}

void TF_Impressao2Via::SpeedButton2Click()
{
    if (!validarMotivo())
        return;
    // Read after validarMotivo, which may just have emptied the field. With no reason left the
    // dialog stays open after the message.
    const QString t = edtMotivo->text().trimmed();
    if (!t.isEmpty() && t != QLatin1String("0")) {
        accept();
        return;
    }
    mensagem(this, tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
}

bool TF_Impressao2Via::FormKeyDown(QKeyEvent* e)
{
    // F3 works as the search button only while the reason field has focus; in any other case the
    // key goes on to the base class.
    if (e->key() == Qt::Key_F3 && edtMotivo->hasFocus()) {
        btnMotivo->click();
        return true;
    }
    return TFilter5::FormKeyDown(e);
}
