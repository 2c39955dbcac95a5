<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_VisualizacaoEtiqueta</name>
    <message>
        <source>Visualização da etiqueta</source>
        <translation>Vista previa de la etiqueta</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Resolução:</source>
        <translation>Resolución:</translation>
    </message>
    <message>
        <source>Etiqueta %1 de %2</source>
        <translation>Etiqueta %1 de %2</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta (^XA ... ^XZ) no texto.</source>
        <translation>Ninguna etiqueta (^XA ... ^XZ) en el texto.</translation>
    </message>
    <message>
        <source>Comandos não desenhados: %1</source>
        <translation>Comandos no dibujados: %1</translation>
    </message>
</context>
<context>
    <name>TF_PesagemQuarteioImpressora</name>
    <message>
        <source>&amp;Visualizar</source>
        <translation>&amp;Visualizar</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta foi impressa nesta estação e a porta %1 não grava em arquivo.</source>
        <translation>Ninguna etiqueta fue impresa en esta estación y el puerto %1 no graba en archivo.</translation>
    </message>
</context>
</TS>
