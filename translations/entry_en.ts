<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Atenção</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is too different from the local computer.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>O arquivo de banco %1 está no modo de diário &quot;%2&quot; e não pôde voltar ao modo &quot;delete&quot; (outro programa o mantém aberto nesse modo). Feche esse programa e abra de novo.</source>
        <translation>The database file %1 is in journal mode &quot;%2&quot; and could not return to &quot;delete&quot; mode (another program keeps it open in that mode). Close that program and open again.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Verifique a rede e o servidor e tente novamente.</source>
        <translation>No connection to the database. Check the network and the server and try again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação e não foi possível conferir se ela foi concluída. Confira os dados antes de repetir a operação.</source>
        <translation>The connection to the database was lost while saving and it could not be checked whether the save was completed. Check the data before repeating the operation.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação e nada foi gravado. Repita a operação.</source>
        <translation>The connection to the database was lost while saving and nothing was saved. Repeat the operation.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a operação e nada dela foi gravado. Repita a operação.</source>
        <translation>The connection to the database was lost during the operation and none of it was saved. Repeat the operation.</translation>
    </message>
</context>
</TS>
