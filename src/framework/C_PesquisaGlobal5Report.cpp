/*
 * Runs one search for a report filter from parameters set beforehand and turns the accepted choice
 * into a list of texts. Executar copies the parameters, opens the statement through prepara, shows
 * the dialog modally and reads the chosen rows before it closes Query. While the dialog is open,
 * Localizar in the base class calls ajustaCondicao, which adds the active/inactive condition.
 * Marks are kept in marcados_ as dataset row numbers, apart from the data itself.
 * ParametrosPesquisa has to be filled before each call of Executar, because it is back at its
 * defaults when the call ends.
 */
#include "framework/C_PesquisaGlobal5Report.h"

#include "framework/U_Mensagem.h"
#include "framework/core/ConsultaSql.h"
#include "framework/core/MarcadoresSql.h"
#include "platform/DatasetModel.h"
#include "platform/Guard.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QToolButton>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : DialogoPesquisa(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    adicionaDivisor();
    B_Localiza = criaBotao(QStringLiteral("B_Localiza"));
    chkAtivos = new QCheckBox(panelBotoes());
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(panelBotoes());
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    panelBotoes()->layout()->addWidget(chkAtivos);
    panelBotoes()->layout()->addWidget(chkInativos);
    PopupMenuSelecao = new QMenu(this);
    Marcar1 = PopupMenuSelecao->addAction(QString());
    Desmarcar1 = PopupMenuSelecao->addAction(QString());
    MarcarTodos1 = PopupMenuSelecao->addAction(QString());
    InverterSelecao1 = PopupMenuSelecao->addAction(QString());
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (ParametrosPesquisa.utilizaMultiplasSelecao)
            PopupMenuSelecao->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    // Gives -1 when no row is current, which marca ignores, so the menu actions do nothing on an
    // empty list.
    auto linhaAtual = [this] { return Query->hasCurrent() ? Query->recNo() : -1; };
    connect(Marcar1, &QAction::triggered, this, [this, linhaAtual] { marca(linhaAtual(), true); });
    connect(Desmarcar1, &QAction::triggered, this, [this, linhaAtual] { marca(linhaAtual(), false); });
    connect(MarcarTodos1, &QAction::triggered, this, [this] { marcaTodos(); });
    connect(InverterSelecao1, &QAction::triggered, this, [this] { inverteMarcas(); });
    // A click in the SEL column flips that row's mark. The grid row is first mapped to its dataset
    // row, the numbering marcados_ uses; with colunaSel_ at -1 no clicked column can match.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (ParametrosPesquisa.utilizaMultiplasSelecao && i.column() == colunaSel_)
            marca(modelo()->datasetRow(i.row()), !marcado(modelo()->datasetRow(i.row())));
    });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { Localizar(); }); });
    TF_PesquisaGlobal5Report::retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    DialogoPesquisa::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    Marcar1->setText(tr("Marcar"));
    Desmarcar1->setText(tr("Desmarcar"));
    MarcarTodos1->setText(tr("Marcar todos"));
    InverterSelecao1->setText(tr("Inverter marcação"));
}

void TF_PesquisaGlobal5Report::mostraModoPesquisa(bool pesquisa)
{
    DialogoPesquisa::mostraModoPesquisa(pesquisa);
    B_Localiza->setVisible(pesquisa);
    // Needs Query already open, because colunaAtivo looks through its fields; prepara calls this
    // after reabre for that reason. The check boxes sit inside Panel1, so they stay hidden in
    // pgSingle whatever this flag says.
    const bool filtro = !ParametrosPesquisa.EscondeCheckAtivoInativo && !colunaAtivo().isEmpty();
    chkAtivos->setVisible(filtro);
    chkInativos->setVisible(filtro);
}

// Finds the column to filter by: nomeCampoAtivo if given, else ATIVO when the statement's text
// contains that word. The text match is just a hint, as INATIVO contains it too, so the name must
// also be among the fields of the result.
QString TF_PesquisaGlobal5Report::colunaAtivo() const
{
    QString nome = ParametrosPesquisa.nomeCampoAtivo;
    if (nome.isEmpty() && ParametrosPesquisa.Sql.contains(QLatin1String("ATIVO"), Qt::CaseInsensitive))
        nome = QStringLiteral("ATIVO");
    if (nome.isEmpty())
        return {};
    // Returns the field's own spelling rather than the parameter's, since ajustaCondicao puts the
    // name through aspas into the statement.
    for (const QString& c : Query->campos())
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// Runs inside Localizar, before the new statement is put together; the list that prepara opens
// first does not pass through here.
void TF_PesquisaGlobal5Report::ajustaCondicao(PesquisaSql::Condicao& c)
{
    const QString coluna = colunaAtivo();
    if (coluna.isEmpty() || ParametrosPesquisa.EscondeCheckAtivoInativo)
        return;
    if (!chkAtivos->isChecked() && !chkInativos->isChecked()) {
        QMessageBox::information(this, windowTitle(), tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        Abort();
    }
    // Both boxes checked means no restriction, so a line is added just when they differ. With
    // chkAtivos alone and no search condition the line is "WHERE column = 1 "; after an existing
    // condition it is " AND column = 1 ".
    if (chkAtivos->isChecked() != chkInativos->isChecked()) {
        const QString filtro =
            MarcadoresSql::aspas(coluna) + (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
        if (c.linhas.isEmpty())
            c.linhas << QStringLiteral("WHERE ") + filtro;
        else
            c.linhas << QStringLiteral(" AND ") + filtro;
    }
}

void TF_PesquisaGlobal5Report::marca(int linhaDataset, bool sim)
{
    if (linhaDataset < 0)
        return;
    if (sim)
        marcados_.insert(linhaDataset);
    else
        marcados_.remove(linhaDataset);
    atualizaMarcas();
}

void TF_PesquisaGlobal5Report::marcaTodos()
{
    for (int i = 0; i < int(Query->rows().size()); ++i)
        marcados_.insert(i);
    atualizaMarcas();
}

// Builds the new set from the rows now in Query: of 4 rows with 1 and 3 marked, 0 and 2 end up
// marked.
void TF_PesquisaGlobal5Report::inverteMarcas()
{
    QSet<int> novos;
    for (int i = 0; i < int(Query->rows().size()); ++i)
        if (!marcados_.contains(i))
            novos.insert(i);
    marcados_ = novos;
    atualizaMarcas();
}

// Marks are not part of the dataset, so the model cannot notice a change and the whole grid is
// told to repaint. An empty model is skipped because row -1 has no valid index.
void TF_PesquisaGlobal5Report::atualizaMarcas()
{
    if (DatasetModel* m = modelo(); m && m->rowCount() > 0)
        emit m->dataChanged(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1));
}

QStringList TF_PesquisaGlobal5Report::Executar()
{
    // The copy serves this method, while the member must keep its values during exec() because
    // ajustaCondicao and the grid's mouse handlers read it. Restaura resets the member on every
    // exit, an exception included, so one search's settings do not leak into the next.
    const TParametrosPesquisa p = ParametrosPesquisa;
    struct Restaura {
        TParametrosPesquisa& alvo;
        ~Restaura() { alvo = TParametrosPesquisa(); }
    } restaura{ParametrosPesquisa};
    marcados_.clear();
    // Wrapping the caller's statement as T lets conditions and sorting refer to its result columns
    // without touching any WHERE or ORDER BY inside it.
    const QStringList linhas{QStringLiteral("SELECT T.*  FROM ("), p.Sql, QStringLiteral(") T "),
                             MarcadoresSql::marcadorWhere(), MarcadoresSql::marcadorOrderBy()};
    prepara(linhas, p.Style, p.DefaultOperator, p.DefaultField);
    colunaSel_ = p.utilizaMultiplasSelecao ? int(Query->campos().indexOf(QStringLiteral("SEL"))) : -1;
    // The exact name SEL is tried first, then any letter case. If neither is found colunaSel_
    // stays -1 and no column shows check boxes.
    if (colunaSel_ < 0 && p.utilizaMultiplasSelecao)
        for (int i = 0; i < Query->fieldCount(); ++i)
            if (Query->fieldName(i).compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0)
                colunaSel_ = i;
    if (DatasetModel* m = modelo()) {
        // Answers for the SEL column alone: the check state comes from marcados_, and an empty
        // display text keeps the column's own value from showing beside the box.
        m->roleHook = [this](int linha, int coluna, int role) -> QVariant {
            if (role == Qt::CheckStateRole && coluna == colunaSel_)
                return marcado(linha) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole && coluna == colunaSel_)
                return QString();
            return {};
        };
    }
    QStringList resultado;
    if (exec() == QDialog::Accepted && Query->isOpen()) {
        auto linhaInteira = [this](int linha) {
            QStringList r;
            for (const QVariant& v : Query->rows()[linha].values)
                r << v.toString();
            return r;
        };
        if (p.utilizaMultiplasSelecao) {
            QList<int> linhas = marcados_.values();
            std::sort(linhas.begin(), linhas.end());
            // A single marked row returns all its columns, like a plain choice, while several
            // return one text per row. With ResultField 1, marking rows 5 and 2 gives column 1 of
            // row 2, then of row 5; no marks give an empty list.
            if (linhas.size() == 1) {
                resultado = linhaInteira(linhas.first());
            } else {
                for (int l : linhas)
                    if (p.ResultField >= 1 && p.ResultField <= Query->fieldCount())
                        resultado << Query->rows()[l].values[p.ResultField - 1].toString();
            }
        } else if (Query->hasCurrent()) {
            resultado = linhaInteira(Query->recNo());
        }
    }
    // Closed after the texts are copied out, since they are read straight from Query's rows.
    Query->fechar();
    marcados_.clear();
    return resultado;
}
