<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada </source>
        <translation>Puerto de comunicación configurado </translation>
    </message>
    <message>
        <source> não existe ou está indisponível.</source>
        <translation> no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação </source>
        <translation>No fue posible abrir el puerto de comunicación </translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.</source>
        <translation>Dispositivo desconocido.</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Leitor Serial parametrizado </source>
        <translation>Lector serial configurado </translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!!</translation>
    </message>
</context>
<context>
    <name>U_RotinaBalanca</name>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la rutina de pesaje genérica. Error:</translation>
    </message>
</context>
<context>
    <name>ConexaoBalanca</name>
    <message>
        <source>nenhuma leitura há %1 s</source>
        <translation>sin lecturas desde hace %1 s</translation>
    </message>
    <message>
        <source>a balança encerrou a conexão</source>
        <translation>la balanza cerró la conexión</translation>
    </message>
    <message>
        <source>porta %1 indisponível</source>
        <translation>puerto %1 no disponible</translation>
    </message>
</context>
</TS>
