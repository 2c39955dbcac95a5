// Files that a shared setting names are deleted only inside the station's own data folder.
#include "platform/ArquivoLocal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestArquivoLocal : public QObject
{
    Q_OBJECT
private slots:
    void removeSoDentroDaPasta_data()
    {
        QTest::addColumn<QString>("caminho"); // {pasta} and {fora} stand for the two folders
        QTest::addColumn<QString>("arquivo"); // the file that exists beforehand
        QTest::addColumn<bool>("removido");
        QTest::newRow("name inside") << "peso.txt"
                                     << "{pasta}/peso.txt" << true;
        QTest::newRow("absolute inside") << "{pasta}/sub/peso.txt"
                                         << "{pasta}/sub/peso.txt" << true;
        QTest::newRow("absolute outside") << "{fora}/importante.db"
                                          << "{fora}/importante.db" << false;
        // From {pasta} this goes into sub, back to {pasta}, up to the common parent and down into
        // fora, so a path that begins inside ends in the sibling folder.
        QTest::newRow("climbing out") << "sub/../../fora/importante.db"
                                      << "{fora}/importante.db" << false;
        // No ".." appears here: atalho is the symbolic link made in the test body, so only
        // resolving the link shows that the file lies in {fora}.
        QTest::newRow("through a linked folder") << "atalho/importante.db"
                                                 << "{fora}/importante.db" << false;
        // A directory is refused even though it lies inside; sub/peso.txt is the witness that its
        // content survives.
        QTest::newRow("the folder itself") << "{pasta}/sub"
                                           << "{pasta}/sub/peso.txt" << false;
    }
    void removeSoDentroDaPasta()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, arquivo);
        QFETCH(bool, removido);
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("pasta"));
        const QString fora = raiz.filePath(QStringLiteral("fora"));
        QVERIFY(QDir().mkpath(pasta + QStringLiteral("/sub")) && QDir().mkpath(fora));
        QVERIFY(QFile::link(fora, pasta + QStringLiteral("/atalho")));
        // Takes the text by value because replace edits in place. A path without a placeholder,
        // such as peso.txt, comes back unchanged and reaches the function still relative.
        auto expande = [&](QString s) {
            return s.replace(QStringLiteral("{pasta}"), pasta).replace(QStringLiteral("{fora}"), fora);
        };
        QFile f(expande(arquivo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Must be registered before the call. An expected message that does not come also fails
        // the row, so a refusal without its warning does not pass.
        if (!removido)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refused to delete")));
        QCOMPARE(RemoveArquivoDaPasta(expande(caminho), pasta), removido);
        QCOMPARE(QFile::exists(expande(arquivo)), !removido);
    }
};

QTEST_MAIN(TestArquivoLocal)
#include "tst_arquivo_local.moc"
