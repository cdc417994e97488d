<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>BottomNav</name>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Animals</source>
        <translation>Animales</translation>
    </message>
</context>
<context>
    <name>ModalLayer</name>
    <message>
        <source>OK</source>
        <translation>Vale</translation>
    </message>
</context>
<context>
    <name>SettingRow</name>
    <message>
        <source>On</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SpokenName</name>
    <message>
        <source>%1: on</source>
        <translation>%1: activado</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: desactivado</translation>
    </message>
</context>
<context>
    <name>UiFactory</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>tw::AboutPanel</name>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation>Hecho con Qt %1, funcionando con Qt %2</translation>
    </message>
    <message>
        <source>About Tumblewick</source>
        <translation>Acerca de Tumblewick</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>tw::BackupFlow</name>
    <message>
        <source>Tumblewick backups (*.json)</source>
        <translation>Copias de Tumblewick (*.json)</translation>
    </message>
    <message>
        <source>Backup ready to share.</source>
        <translation>Copia lista para compartir.</translation>
    </message>
    <message>
        <source>The backup is on the clipboard.</source>
        <translation>La copia está en el portapapeles.</translation>
    </message>
    <message>
        <source>Could not write the backup: %1</source>
        <translation>No se pudo guardar la copia: %1</translation>
    </message>
    <message>
        <source>Backed up to %1.</source>
        <translation>Copia guardada en %1.</translation>
    </message>
    <message>
        <source>Progress restored: %1</source>
        <translation>Progreso recuperado: %1</translation>
    </message>
    <message>
        <source>Progress restored.</source>
        <translation>Progreso recuperado.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Vale</translation>
    </message>
    <message>
        <source>Back up progress</source>
        <translation>Guardar una copia del progreso</translation>
    </message>
    <message>
        <source>Restore progress</source>
        <translation>Recuperar el progreso</translation>
    </message>
    <message>
        <source>Restore progress?</source>
        <translation>¿Recuperar el progreso?</translation>
    </message>
    <message>
        <source>Can&apos;t restore</source>
        <translation>No se puede recuperar</translation>
    </message>
    <message>
        <source>Your records only grow; your settings stay as they are.</source>
        <translation>Tus marcas solo crecen; tus ajustes se quedan como están.</translation>
    </message>
    <message>
        <source>This backup can&apos;t be read: it is missing, unreadable or too large.</source>
        <translation>No se puede leer esta copia: falta, está dañada o es demasiado grande.</translation>
    </message>
</context>
<context>
    <name>tw::HomeScreen</name>
    <message>
        <source>Play  ·  Level 1</source>
        <translation>Jugar  ·  Nivel 1</translation>
    </message>
    <message>
        <source>Continue  ·  Level %1</source>
        <translation>Seguir  ·  Nivel %1</translation>
    </message>
    <message numerus="yes">
        <source>%n day streak  ·  best %1</source>
        <translation>
            <numerusform>Racha de %n día  ·  mejor %1</numerusform>
            <numerusform>Racha de %n días  ·  mejor %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Daily Meadow</source>
        <translation>Pradera del día</translation>
    </message>
    <message>
        <source>Daily Meadow  ·  replay</source>
        <translation>Pradera del día  ·  repetir</translation>
    </message>
    <message>
        <source>Endless Meadow</source>
        <translation>Pradera sin fin</translation>
    </message>
    <message>
        <source>Finish a meadow today to start a streak.</source>
        <translation>Termina una pradera hoy para empezar una racha.</translation>
    </message>
    <message>
        <source>Nice work today. See you tomorrow.</source>
        <translation>¡Buen trabajo hoy! Nos vemos mañana.</translation>
    </message>
    <message>
        <source>Come back tomorrow to keep it going.</source>
        <translation>Vuelve mañana para que siga la racha.</translation>
    </message>
</context>
<context>
    <name>tw::SettingsPanel</name>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Animal voices, Honk, and taps.</source>
        <translation>Voces de animales, Honk y toques.</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>Vibración</translation>
    </message>
    <message>
        <source>Gentle buzzes for taps and Honk.</source>
        <translation>Vibraciones suaves con los toques y con Honk.</translation>
    </message>
    <message>
        <source>Reduced Motion</source>
        <translation>Menos movimiento</translation>
    </message>
    <message>
        <source>Softer animations and shorter celebrations.</source>
        <translation>Animaciones más suaves y celebraciones más cortas.</translation>
    </message>
    <message>
        <source>Auto-stamp blocked tiles</source>
        <translation>Marcar solas las casillas bloqueadas</translation>
    </message>
    <message>
        <source>Stamp tiles that can&apos;t hold a friend.</source>
        <translation>Pone una huella en las casillas donde no cabe ningún amigo.</translation>
    </message>
    <message>
        <source>Check as I play</source>
        <translation>Avisarme mientras juego</translation>
    </message>
    <message>
        <source>Say when the board can no longer be finished.</source>
        <translation>Avisa cuando el tablero ya no se puede terminar.</translation>
    </message>
    <message>
        <source>Mistakes count</source>
        <translation>Los errores cuentan</translation>
    </message>
    <message>
        <source>Off: relaxed, wrong seats cost no strikes.</source>
        <translation>Apagado: modo tranquilo, los errores no restan.</translation>
    </message>
    <message>
        <source>Show timer</source>
        <translation>Mostrar el tiempo</translation>
    </message>
    <message>
        <source>The time runs while you play.</source>
        <translation>El reloj corre mientras juegas.</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Ayudas</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>System follows your device.</source>
        <translation>Sistema sigue a tu dispositivo.</translation>
    </message>
    <message>
        <source>Colour-blind meadows</source>
        <translation>Praderas para daltonismo</translation>
    </message>
    <message>
        <source>Meadow colours that stay apart for every kind of colour sight.</source>
        <translation>Colores de pradera que se distinguen con cualquier forma de ver el color.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System follows your device. A change shows from the next start.</source>
        <translation>Sistema sigue a tu dispositivo. El cambio se verá la próxima vez que abras el juego.</translation>
    </message>
    <message>
        <source>Privacy options</source>
        <translation>Opciones de privacidad</translation>
    </message>
    <message>
        <source>Replay Tutorial</source>
        <translation>Repetir el tutorial</translation>
    </message>
    <message>
        <source>Restore the set-aside save</source>
        <translation>Recuperar la partida apartada</translation>
    </message>
    <message>
        <source>The set-aside save is back, its progress joined with this one.</source>
        <translation>La partida apartada ha vuelto y su progreso se ha sumado a este.</translation>
    </message>
    <message>
        <source>The set-aside save still cannot be read; it stays where it is.</source>
        <translation>La partida apartada sigue sin poder leerse; se queda donde está.</translation>
    </message>
    <message>
        <source>Developer only</source>
        <translation>Solo para desarrollo</translation>
    </message>
</context>
</TS>
