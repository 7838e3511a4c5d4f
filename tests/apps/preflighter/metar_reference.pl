#!/usr/bin/perl
# Outside reference for the briefing's weather paragraphs: decodes each
# report line of standard input with Geo::METAR and prints, one line per
# report, the station, the wind direction and speed (kt), the gust (kt, 0
# without), the visibility (statute miles, -1 when not given in miles), the
# temperature and dewpoint (deg C) and the altimeter setting (inHg).
use strict;
use warnings;
use Geo::METAR;

while (my $line = <STDIN>) {
    chomp $line;
    $line =~ s/\r$//;
    next if length($line) < 11;
    my $m = Geo::METAR->new;
    $m->metar($line);
    my $vis = -1;
    my $v = $m->{VISIBILITY} // '';
    if ($v =~ /^(?:Less than )?(?:(\d+) )?(\d+)\/(\d+) statute miles/) {
        $vis = ($1 // 0) + $2 / $3;
    } elsif ($v =~ /^(?:Less than )?([\d.]+) statute miles/) {
        $vis = $1;
    }
    printf "%s %s %s %s %s %s %s %s\n", $m->{SITE} // '-', $m->{WIND_DIR_DEG} // -1, $m->{WIND_KTS} // -1,
        $m->{WIND_GUST_KTS} || 0, $vis, $m->{TEMP_C} // -99, $m->{DEW_C} // -99, $m->{ALT} // -1;
}
