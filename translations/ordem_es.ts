<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>LocalizacaoOrdem</name>
    <message>
        <source>Data de Abate lido(</source>
        <translation>¡Fecha de faena leída(</translation>
    </message>
    <message>
        <source>) diferente da Matéria-Prima Informada na OP!</source>
        <translation>) diferente de la Materia Prima informada en la OP!</translation>
    </message>
    <message>
        <source>O Lote (</source>
        <translation>¡El Lote (</translation>
    </message>
    <message>
        <source>) Sequência ( </source>
        <translation>) Secuencia ( </translation>
    </message>
    <message>
        <source> ) deste Produto não está cadastrado na Matéria-Prima da OP </source>
        <translation> ) de este Producto no está registrado en la Materia Prima de la OP </translation>
    </message>
    <message>
        <source>! Verifique!</source>
        <translation>! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima </source>
        <translation>¡Operación no Permitida! Existe más de una OP Activa para la Materia Prima </translation>
    </message>
</context>
</TS>
