#!/usr/bin/env python3
"""Writes content/lang/lang_N.xml from the table below: one XML text table per language,
position N = language number (5 is Arabic, shaped right to left by the game)."""
import pathlib
from xml.sax.saxutils import escape, quoteattr

LANGS = [  # (number, display name)
    (0, "Türkçe"), (1, "English"), (2, "Français"), (3, "Español"), (4, "Deutsch"), (5, "العربية"), (6, "Português"),
]

# key: [tr, en, fr, es, de, ar, pt]
T = {
    "PLAY": ["OYNA", "PLAY", "JOUER", "JUGAR", "SPIELEN", "العب", "JOGAR"],
    "STORE": ["MAĞAZA", "STORE", "BOUTIQUE", "TIENDA", "LADEN", "المتجر", "LOJA"],
    "COINS": ["ALTIN", "COINS", "PIÈCES", "MONEDAS", "MÜNZEN", "العملات", "MOEDAS"],
    "SETTINGS": ["AYARLAR", "SETTINGS", "RÉGLAGES", "AJUSTES", "EINSTELLUNGEN", "الإعدادات", "DEFINIÇÕES"],
    "LANGUAGE": ["DİL", "LANGUAGE", "LANGUE", "IDIOMA", "SPRACHE", "اللغة", "IDIOMA"],
    "RATE US": ["BİZİ OYLA", "RATE US", "NOTEZ-NOUS", "VALÓRANOS", "BEWERTEN", "قيّمنا", "AVALIE-NOS"],
    "MORE GAMES": ["DAHA FAZLA OYUN", "MORE GAMES", "PLUS DE JEUX", "MÁS JUEGOS", "MEHR SPIELE", "ألعاب أخرى", "MAIS JOGOS"],
    "OUR STUDIO": ["STÜDYOMUZ", "OUR STUDIO", "NOTRE STUDIO", "NUESTRO ESTUDIO", "UNSER STUDIO", "استوديونا", "NOSSO ESTÚDIO"],
    "SHARE": ["PAYLAŞ", "SHARE", "PARTAGER", "COMPARTIR", "TEILEN", "شارك", "PARTILHAR"],
    "PRIVACY": ["GİZLİLİK", "PRIVACY", "CONFIDENTIALITÉ", "PRIVACIDAD", "DATENSCHUTZ", "الخصوصية", "PRIVACIDADE"],
    "NO ADS": ["REKLAMSIZ", "NO ADS", "SANS PUBS", "SIN ANUNCIOS", "KEINE WERBUNG", "بدون إعلانات", "SEM ANÚNCIOS"],
    "EXIT": ["ÇIKIŞ", "EXIT", "QUITTER", "SALIR", "BEENDEN", "خروج", "SAIR"],
    "ARMORY": ["CEPHANELİK", "ARMORY", "ARMURERIE", "ARSENAL", "WAFFENKAMMER", "مستودع الأسلحة", "ARSENAL"],
    "TAP PLAY TO START": ["BAŞLAMAK İÇİN OYNA'YA DOKUN", "TAP PLAY TO START", "TOUCHEZ JOUER POUR COMMENCER",
                          "TOCA JUGAR PARA EMPEZAR", "TIPPE AUF SPIELEN", "اضغط العب للبدء", "TOQUE EM JOGAR PARA COMEÇAR"],
    "SELECT MAP": ["HARİTA SEÇ", "SELECT MAP", "CHOISIR LA CARTE", "ELIGE UN MAPA", "KARTE WÄHLEN", "اختر الخريطة", "ESCOLHA O MAPA"],
    "LOCKED": ["KİLİTLİ", "LOCKED", "VERROUILLÉ", "BLOQUEADO", "GESPERRT", "مقفل", "BLOQUEADO"],
    "BACK": ["GERİ", "BACK", "RETOUR", "ATRÁS", "ZURÜCK", "رجوع", "VOLTAR"],
    "CHOOSE A MAP": ["BİR HARİTA SEÇ", "CHOOSE A MAP", "CHOISISSEZ UNE CARTE", "ELIGE UN MAPA", "WÄHLE EINE KARTE", "اختر خريطة", "ESCOLHA UM MAPA"],
    "SELECT LEVEL": ["BÖLÜM SEÇ", "SELECT LEVEL", "CHOISIR LE NIVEAU", "ELIGE EL NIVEL", "LEVEL WÄHLEN", "اختر المستوى", "ESCOLHA O NÍVEL"],
    "TAP A LEVEL TO PLAY": ["OYNAMAK İÇİN BİR BÖLÜME DOKUN", "TAP A LEVEL TO PLAY", "TOUCHEZ UN NIVEAU POUR JOUER",
                            "TOCA UN NIVEL PARA JUGAR", "TIPPE AUF EIN LEVEL", "اضغط على مستوى للعب", "TOQUE NUM NÍVEL PARA JOGAR"],
    "MUSIC": ["MÜZİK", "MUSIC", "MUSIQUE", "MÚSICA", "MUSIK", "الموسيقى", "MÚSICA"],
    "SOUND": ["SES", "SOUND", "SON", "SONIDO", "TON", "الصوت", "SOM"],
    "MUSIC VOLUME": ["MÜZİK SESİ", "MUSIC VOLUME", "VOLUME MUSIQUE", "VOLUMEN MÚSICA", "MUSIKLAUTSTÄRKE", "مستوى الموسيقى", "VOLUME DA MÚSICA"],
    "SOUND VOLUME": ["EFEKT SESİ", "SOUND VOLUME", "VOLUME SONS", "VOLUMEN SONIDO", "TONLAUTSTÄRKE", "مستوى الصوت", "VOLUME DO SOM"],
    "LOOK SENSITIVITY": ["BAKIŞ HASSASİYETİ", "LOOK SENSITIVITY", "SENSIBILITÉ", "SENSIBILIDAD", "EMPFINDLICHKEIT", "حساسية النظر", "SENSIBILIDADE"],
    "PLAYER SPEED": ["OYUNCU HIZI", "PLAYER SPEED", "VITESSE DU JOUEUR", "VELOCIDAD", "LAUFTEMPO", "سرعة اللاعب", "VELOCIDADE"],
    "SELECT LANGUAGE": ["DİL SEÇ", "SELECT LANGUAGE", "CHOISIR LA LANGUE", "ELIGE EL IDIOMA", "SPRACHE WÄHLEN", "اختر اللغة", "ESCOLHA O IDIOMA"],
    "WEIGHT": ["AĞIRLIK", "WEIGHT", "POIDS", "PESO", "GEWICHT", "الوزن", "PESO"],
    "CLIP SIZE": ["ŞARJÖR", "CLIP SIZE", "CHARGEUR", "CARGADOR", "MAGAZIN", "حجم المخزن", "CARREGADOR"],
    "BUY": ["SATIN AL", "BUY", "ACHETER", "COMPRAR", "KAUFEN", "اشترِ", "COMPRAR"],
    "OWNED": ["SAHİPSİN", "OWNED", "POSSÉDÉ", "OBTENIDO", "IM BESITZ", "مملوك", "ADQUIRIDO"],
    "UPGRADE": ["GELİŞTİR", "UPGRADE", "AMÉLIORER", "MEJORAR", "VERBESSERN", "تطوير", "MELHORAR"],
    "NOT ENOUGH COINS": ["YETERSİZ ALTIN", "NOT ENOUGH COINS", "PAS ASSEZ DE PIÈCES", "MONEDAS INSUFICIENTES",
                         "NICHT GENUG MÜNZEN", "عملات غير كافية", "MOEDAS INSUFICIENTES"],
    "DAMAGE": ["HASAR", "DAMAGE", "DÉGÂTS", "DAÑO", "SCHADEN", "الضرر", "DANO"],
    "ZOOM": ["YAKINLAŞTIRMA", "ZOOM", "ZOOM", "ZOOM", "ZOOM", "التكبير", "ZOOM"],
    "OK": ["TAMAM", "OK", "OK", "VALE", "OK", "حسنًا", "OK"],
    "MEDIC KIT": ["SAĞLIK KİTİ", "MEDIC KIT", "TROUSSE DE SOINS", "BOTIQUÍN", "MEDI-KIT", "حقيبة إسعاف", "KIT MÉDICO"],
    "AIR STRIKE": ["HAVA SALDIRISI", "AIR STRIKE", "FRAPPE AÉRIENNE", "ATAQUE AÉREO", "LUFTANGRIFF", "غارة جوية", "ATAQUE AÉREO"],
    "ARMOUR": ["ZIRH", "ARMOUR", "ARMURE", "ARMADURA", "PANZERUNG", "درع", "ARMADURA"],
    "GET COINS": ["ALTIN AL", "GET COINS", "OBTENIR DES PIÈCES", "CONSIGUE MONEDAS", "MÜNZEN HOLEN", "احصل على عملات", "OBTER MOEDAS"],
    "REMOVE ADS": ["REKLAMLARI KALDIR", "REMOVE ADS", "SUPPRIMER LES PUBS", "QUITAR ANUNCIOS", "WERBUNG ENTFERNEN", "إزالة الإعلانات", "REMOVER ANÚNCIOS"],
    "DO YOU WANT TO QUIT?": ["ÇIKMAK İSTİYOR MUSUN?", "DO YOU WANT TO QUIT?", "VOULEZ-VOUS QUITTER ?", "¿QUIERES SALIR?",
                             "WILLST DU BEENDEN?", "هل تريد الخروج؟", "QUER SAIR?"],
    "QUIT": ["ÇIK", "QUIT", "QUITTER", "SALIR", "BEENDEN", "اخرج", "SAIR"],
    "STAY": ["KAL", "STAY", "RESTER", "QUEDARSE", "BLEIBEN", "ابقَ", "FICAR"],
    "ENJOYING WAVESHOOTER?": ["WAVESHOOTER'I SEVDİN Mİ?", "ENJOYING WAVESHOOTER?", "VOUS AIMEZ WAVESHOOTER ?",
                              "¿TE GUSTA WAVESHOOTER?", "GEFÄLLT DIR WAVESHOOTER?", "هل تستمتع بـ WAVESHOOTER؟", "ESTÁ A GOSTAR DO WAVESHOOTER?"],
    "YES": ["EVET", "YES", "OUI", "SÍ", "JA", "نعم", "SIM"],
    "NO": ["HAYIR", "NO", "NON", "NO", "NEIN", "لا", "NÃO"],
    "SHARE WITH FRIENDS": ["ARKADAŞLARINLA PAYLAŞ", "SHARE WITH FRIENDS", "PARTAGEZ AVEC VOS AMIS", "COMPARTE CON AMIGOS",
                           "MIT FREUNDEN TEILEN", "شارك مع أصدقائك", "PARTILHE COM AMIGOS"],
    "REWARD COLLECTED": ["ÖDÜL ALINDI", "REWARD COLLECTED", "RÉCOMPENSE OBTENUE", "RECOMPENSA OBTENIDA", "BELOHNUNG ERHALTEN",
                         "تم استلام المكافأة", "RECOMPENSA RECEBIDA"],
    "LOADING": ["YÜKLENİYOR", "LOADING", "CHARGEMENT", "CARGANDO", "LÄDT", "جارٍ التحميل", "A CARREGAR"],
    # the map names (content/menu.json) and the main panel's tips
    "TRAINING GROUND": ["EĞİTİM ALANI", "TRAINING GROUND", "TERRAIN D'ENTRAÎNEMENT", "CAMPO DE ENTRENAMIENTO",
                        "ÜBUNGSGELÄNDE", "ساحة التدريب", "CAMPO DE TREINO"],
    "DESERT OUTPOST": ["ÇÖL KARAKOLU", "DESERT OUTPOST", "AVANT-POSTE DU DÉSERT", "PUESTO DEL DESIERTO",
                       "WÜSTENPOSTEN", "موقع الصحراء", "POSTO DO DESERTO"],
    "SNOW BASE": ["KAR ÜSSÜ", "SNOW BASE", "BASE ENNEIGÉE", "BASE NEVADA", "SCHNEEBASIS", "القاعدة الثلجية", "BASE DA NEVE"],
    "CITY RUINS": ["ŞEHİR HARABELERİ", "CITY RUINS", "RUINES DE LA VILLE", "RUINAS DE LA CIUDAD", "STADTRUINEN",
                   "أطلال المدينة", "RUÍNAS DA CIDADE"],
    "TIP: HEADSHOTS END FIGHTS FAST": ["İPUCU: KAFA ATIŞLARI ÇATIŞMAYI ÇABUK BİTİRİR", "TIP: HEADSHOTS END FIGHTS FAST",
                                       "ASTUCE : LES TIRS À LA TÊTE ABRÈGENT LES COMBATS",
                                       "CONSEJO: LOS DISPAROS A LA CABEZA ACABAN RÁPIDO",
                                       "TIPP: KOPFSCHÜSSE BEENDEN KÄMPFE SCHNELL", "نصيحة: طلقات الرأس تنهي القتال بسرعة",
                                       "DICA: TIROS NA CABEÇA ACABAM RÁPIDO COM A LUTA"],
    "TIP: SNIPERS HIDE ON ROOFTOPS": ["İPUCU: KESKİN NİŞANCILAR ÇATILARDA SAKLANIR", "TIP: SNIPERS HIDE ON ROOFTOPS",
                                      "ASTUCE : LES TIREURS D'ÉLITE SE CACHENT SUR LES TOITS",
                                      "CONSEJO: LOS FRANCOTIRADORES SE ESCONDEN EN LOS TEJADOS",
                                      "TIPP: SCHARFSCHÜTZEN VERSTECKEN SICH AUF DÄCHERN", "نصيحة: القناصة يختبئون على الأسطح",
                                      "DICA: OS ATIRADORES ESCONDEM-SE NOS TELHADOS"],
    "TIP: SAVE AIR STRIKES FOR BIG WAVES": ["İPUCU: HAVA SALDIRILARINI BÜYÜK DALGALARA SAKLA", "TIP: SAVE AIR STRIKES FOR BIG WAVES",
                                            "ASTUCE : GARDEZ LES FRAPPES AÉRIENNES POUR LES GROSSES VAGUES",
                                            "CONSEJO: GUARDA LOS ATAQUES AÉREOS PARA LAS OLEADAS GRANDES",
                                            "TIPP: SPAR DIR LUFTANGRIFFE FÜR GROSSE WELLEN AUF",
                                            "نصيحة: احتفظ بالغارات الجوية للموجات الكبيرة",
                                            "DICA: GUARDE OS ATAQUES AÉREOS PARA AS GRANDES VAGAS"],
    # the advert offers and the publisher's panels
    "FREE COINS": ["BEDAVA ALTIN", "FREE COINS", "PIÈCES GRATUITES", "MONEDAS GRATIS", "GRATIS-MÜNZEN", "عملات مجانية", "MOEDAS GRÁTIS"],
    "FREE": ["BEDAVA", "FREE", "GRATUIT", "GRATIS", "GRATIS", "مجانًا", "GRÁTIS"],
    "UNLOCK LEVEL": ["BÖLÜMÜ AÇ", "UNLOCK LEVEL", "DÉBLOQUER UN NIVEAU", "DESBLOQUEAR NIVEL", "LEVEL FREISCHALTEN",
                     "افتح المستوى", "DESBLOQUEAR NÍVEL"],
    "NEW GAMES": ["YENİ OYUNLAR", "NEW GAMES", "NOUVEAUX JEUX", "JUEGOS NUEVOS", "NEUE SPIELE", "ألعاب جديدة", "JOGOS NOVOS"],
    "AD": ["REKLAM", "AD", "PUB", "ANUNCIO", "WERBUNG", "إعلان", "ANÚNCIO"],
}

out = pathlib.Path(__file__).resolve().parent.parent / "content" / "lang"
out.mkdir(parents=True, exist_ok=True)
for number, name in LANGS:
    lines = ['<?xml version="1.0" encoding="utf-8"?>', f'<Language ID="{number}" LANG={quoteattr(name)}>']
    for key, texts in T.items():
        lines.append(f"  <text key={quoteattr(key)}>{escape(texts[number])}</text>")
    lines.append("</Language>")
    (out / f"lang_{number}.xml").write_text("\n".join(lines) + "\n", encoding="utf-8")
