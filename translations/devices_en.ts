<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada </source>
        <translation>Configured communication port </translation>
    </message>
    <message>
        <source> não existe ou está indisponível.</source>
        <translation> does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação </source>
        <translation>Could not open the communication port </translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.</source>
        <translation>Unknown device.</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>Please contact technical support!</translation>
    </message>
    <message>
        <source>Leitor Serial parametrizado </source>
        <translation>Configured serial reader </translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!!</translation>
    </message>
</context>
<context>
    <name>U_RotinaBalanca</name>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the generic weighing routine. Error:</translation>
    </message>
</context>
<context>
    <name>ConexaoBalanca</name>
    <message>
        <source>nenhuma leitura há %1 s</source>
        <translation>no reading for %1 s</translation>
    </message>
    <message>
        <source>a balança encerrou a conexão</source>
        <translation>the scale closed the connection</translation>
    </message>
    <message>
        <source>porta %1 indisponível</source>
        <translation>port %1 unavailable</translation>
    </message>
</context>
</TS>
