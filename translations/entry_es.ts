<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la computadora local.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>O arquivo de banco %1 está no modo de diário &quot;%2&quot; e não pôde voltar ao modo &quot;delete&quot; (outro programa o mantém aberto nesse modo). Feche esse programa e abra de novo.</source>
        <translation>El archivo de base de datos %1 está en el modo de diario &quot;%2&quot; y no pudo volver al modo &quot;delete&quot; (otro programa lo mantiene abierto en ese modo). Cierre ese programa y abra de nuevo.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Verifique a rede e o servidor e tente novamente.</source>
        <translation>Sin conexión con la base de datos. Verifique la red y el servidor e intente de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação e não foi possível conferir se ela foi concluída. Confira os dados antes de repetir a operação.</source>
        <translation>La conexión con la base de datos se cayó durante la grabación y no fue posible verificar si se concluyó. Verifique los datos antes de repetir la operación.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação e nada foi gravado. Repita a operação.</source>
        <translation>La conexión con la base de datos se cayó durante la grabación y no se grabó nada. Repita la operación.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a operação e nada dela foi gravado. Repita a operação.</source>
        <translation>La conexión con la base de datos se cayó durante la operación y no se grabó nada de ella. Repita la operación.</translation>
    </message>
</context>
</TS>
